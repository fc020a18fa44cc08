#pragma once
// TBatchObj: one item of the batch list, as the program works with it. The
// list file stores it as a TBatchRec (tbatchrec.h).

#include <QString>

namespace plot {

struct TBatchObj {
    QString dataFile;
    QString formatFile;
    float topDepth = 0.0f;  // depths run like elevations: top >= bottom
    float bottomDepth = -100.0f;
    float scale = 20.0f;  // depth units per inch
    bool headerOnEveryPage = false;
    bool print = true;
    QString outputFile;  // empty: the compiled log is not kept

    friend bool operator==(const TBatchObj&, const TBatchObj&) = default;
};

}  // namespace plot
