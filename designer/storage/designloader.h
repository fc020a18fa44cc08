#pragma once
// Reading a format file into the design: each record becomes an entity box
// in the pixels of its area, counted by the design's counters, with the
// loading status lines and the messages about a damaged file.

#include <QString>

namespace designer {

class DesignState;

struct LoadReport {
    int loaded = 0;    // entities now in the design
    int overLimit = 0; // loaded although a design limit was reached
    QString problem;   // the message shown when the file is damaged; empty when it was whole
};

// Replaces the design with the file's entities and clears the counters
// first. An entity over a category limit is still loaded, so that nothing
// of the file is lost; the limit message is shown for the first one only.
// A damaged file shows one message naming the record where reading
// stopped and keeps everything read before it:
//  - a record that ends early keeps the bytes that arrived ("Error on rec "
//    and its number) and is the last one read;
//  - an entity count below 0 or above the design limit of 1000, a page
//    area byte above 3, a picture whose byte count runs past the end of
//    the file, and a bitmap picture that is no bitmap stop before that
//    record.
// A picture of zero bytes keeps its entity without a picture.
// Throws base::IoError when the file cannot be read at all (the design is
// then left as it was).
LoadReport LoadDesignEntities(const QString& path, DesignState& state);

}  // namespace designer
