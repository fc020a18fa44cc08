#pragma once
// The readable description of a format file: blocks that begin with
// "entity <kind>", each followed by "<key> <values>" lines. This reader only
// splits the blocks; the format writer gives the keys their meaning.

#include "tools/mkstarter/sourcetext.h"

#include <map>
#include <memory>
#include <vector>

namespace starter {

struct EntityBlock {
    SourceLine head;
    QString kind;
    struct Field {
        SourceLine line;
        QString rest;  // everything after the key and its blank
    };
    std::map<QString, Field> fields;
};

struct FormatDescription {
    std::shared_ptr<SourceText> src;  // for messages that name a line
    std::vector<EntityBlock> entities;

    [[noreturn]] void fail(const SourceLine& line, const QString& message) const { src->fail(line, message); }
};

inline FormatDescription readFormatDescription(const QString& path)
{
    FormatDescription d;
    d.src = std::make_shared<SourceText>(path);
    for (const SourceLine& line : d.src->lines()) {
        const qsizetype blank = line.text.indexOf(QLatin1Char(' '));
        const QString key = blank < 0 ? line.text : line.text.left(blank);
        const QString rest = blank < 0 ? QString() : line.text.mid(blank + 1).trimmed();
        if (key == "entity") {
            if (rest.isEmpty())
                d.fail(line, QStringLiteral("entity needs a kind"));
            d.entities.push_back({line, rest, {}});
            continue;
        }
        if (d.entities.empty())
            d.fail(line, QStringLiteral("\"%1\" before the first entity").arg(key));
        auto& fields = d.entities.back().fields;
        if (fields.count(key))
            d.fail(line, QStringLiteral("\"%1\" is given twice for this entity").arg(key));
        fields[key] = {line, rest};
    }
    return d;
}

}  // namespace starter
