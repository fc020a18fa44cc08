#pragma once
// Lists a format file's header and records as text, one line each, every
// field by name: the dump tool's output, compared in tests.

#include "designfile/designformat.h"

#include <QString>
#include <QStringList>

namespace designfile {

// "<KindName> x1=... y1=... field=value ..."; a picture line ends with
// bytes=<n> sha1=<hash>. Unknown kinds list their bytes in hex.
QString listEntity(const TDesignEntity& e);
QString listHeader(const TDesignHeader& h);
// The whole file: the header line, then one line per record; a damaged
// file ends with "damaged: <reason>".
QStringList listDesign(const DesignReadResult& read);

}  // namespace designfile
