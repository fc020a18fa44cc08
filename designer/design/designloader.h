#pragma once
// Reading a format file into the design: each record becomes an entity in
// the pixels of its area, counted by the design's counters.

#include <QString>

namespace designer {

class DesignState;

struct LoadReport {
    int loaded = 0;    // entities now in the design
    int refused = 0;   // left out because a design limit was reached
    QString problem;   // why the file's end was not reached; empty when it was
};

// Replaces the design with the file's entities (at most 1000) and clears
// the counters first. An entity over a design limit is left out; the limit
// message is shown for the first one only, so that a file far over a limit
// asks for one click, not hundreds. A file that ends early keeps what was
// read before the damage and says why. Status lines report the progress.
// Throws kit::IoError when the file cannot be read at all.
LoadReport LoadDesignEntities(const QString& path, DesignState& state);

}  // namespace designer
