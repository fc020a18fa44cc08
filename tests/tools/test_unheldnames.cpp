// A file name on a command line that is not UTF-8 cannot be held by Qt as
// given: it would become another name, with U+FFFD in place of the bytes,
// and open or write over that other file. The tools refuse such a name
// before they open anything, naming the argument, and leave every file as
// it was, whatever the locale; a name that is UTF-8, ASCII or not, is used
// as given.

#include "toolrun.h"

#include "fixtures/rawrun.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <dirent.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

using namespace tooltest;

namespace {

using Bytes = std::string;

// Every file of the folder by its very bytes of name, with a hash of its
// contents: QDir would list a name that is not UTF-8 under the other name.
std::map<Bytes, Bytes> rawSnapshot(const QString& folder)
{
    std::map<Bytes, Bytes> files;
    const std::string dir = QFile::encodeName(folder).toStdString();
    DIR* d = opendir(dir.c_str());
    if (!d)
        return files;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string content;
        if (FILE* f = std::fopen((dir + "/" + name).c_str(), "rb")) {
            char buffer[65536];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                content.append(buffer, n);
            std::fclose(f);
        }
        files[name] = QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Sha1)
                          .toHex()
                          .toStdString();
    }
    closedir(d);
    return files;
}

void writeRaw(const QString& folder, const Bytes& name, const QByteArray& content)
{
    const std::string path = QFile::encodeName(folder).toStdString() + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(content.constData(), 1, size_t(content.size()), f);
        std::fclose(f);
    }
}

// The name Qt makes of bytes that are not UTF-8: U+FFFD in their place.
Bytes otherName(const Bytes& name)
{
    return QFile::encodeName(QFile::decodeName(name.c_str())).toStdString();
}

class UnheldNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkdir(QStringLiteral("work")));
        m_dir = m_root.filePath(QStringLiteral("work"));
        writeDrawing(path("a.tsy"));
        writeDrawing(path("b.tsy"), 20);
        QFile::copy(QStringLiteral(PROGRAM_DIR "/LogFiles/Log1.wdf"), path("in.wdf"));
        QFile::copy(QStringLiteral(PROGRAM_DIR "/LogFiles/Sample1.dat"), path("in.dat"));
        QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/fixtures/small.dlg"), path("in.dlg"));
        const ToolRun knv = runTool(QStringLiteral("kernav-compile"),
                                    {"--data", path("in.dat"), "--format", path("in.wdf"), "--top", "0", "--bottom",
                                     "-100", "--out", path("in.knv")});
        ASSERT_EQ(knv.exitCode, 0) << knv.err.toStdString();
    }

    QString path(const char* name) const { return m_dir + QLatin1Char('/') + QLatin1String(name); }

    QTemporaryDir m_root;
    QString m_dir;
};

TEST_F(UnheldNames, ANameThatIsNotUtf8IsRefusedAndNoOtherFileIsTouched)
{
    struct Case {
        const char* tool;
        std::vector<Bytes> args;
        Bytes unheld;           // the name that is not UTF-8
        const char* existing;   // a file of that very name is there first, with this one's bytes
        const char* named;      // how the refusal names the argument
    };
    const Bytes compile[] = {"--data", "in.dat", "--format", "in.wdf", "--top", "0", "--bottom", "-100"};
    auto compileWith = [&](std::vector<Bytes> more) {
        std::vector<Bytes> args(std::begin(compile), std::end(compile));
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const Case cases[] = {
        {"kernav-compile", compileWith({"--out", "out.knv", "--png", "p\xe9.png"}), "p\xe9.png", nullptr, "--png"},
        {"kernav-compile", compileWith({"--out", "o\xe9.knv"}), "o\xe9.knv", nullptr, "--out"},
        {"kernav-compile", compileWith({"--out", "out.knv", "--pdf", "d\xe9.pdf"}), "d\xe9.pdf", nullptr, "--pdf"},
        {"kernav-compile", {"--data", "d\xe9.dat", "--format", "in.wdf", "--out", "out.knv"}, "d\xe9.dat", "in.dat",
         "--data"},
        {"kernav-compile", {"--open", "l\xe9.knv", "--png", "out.png"}, "l\xe9.knv", "in.knv", "--open"},
        {"tsytool", {"wmf-out", "a.tsy", "o\xe9.wmf"}, "o\xe9.wmf", nullptr, "OUT"},
        {"tsytool", {"clip", "i\xe9.tsy", "out.tsy", "--window", "-100", "40", "-99", "41"}, "i\xe9.tsy", "a.tsy",
         "IN"},
        {"tsytool", {"append", "a.tsy", "s\xe9.tsy", "out.tsy"}, "s\xe9.tsy", "b.tsy", "SOURCE"},
        {"tsytool", {"dlg-in", "in.dlg", "out.tsy", "--report", "r\xe9.rep"}, "r\xe9.rep", nullptr, "--report"},
        {"tsyrender", {"a.tsy", "o\xe9.png"}, "o\xe9.png", nullptr, "OUT"},
        {"wyvn-render", {"in.wdf", "--png", "p\xe9.png"}, "p\xe9.png", nullptr, "--png"},
        {"knvdump", {"l\xe9.knv"}, "l\xe9.knv", "in.knv", "FILE"},
    };
    for (const bool utf8 : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tool) + " " + c.named + (utf8 ? " (C.UTF-8)" : " (C)"));
            // The other name is there already, and so is the named file
            // when the tool reads it.
            const Bytes other = otherName(c.unheld);
            ASSERT_NE(other, c.unheld);
            writeRaw(m_dir, other, "the other file, which nobody named");
            if (c.existing)
                writeRaw(m_dir, c.unheld, bytesOf(m_dir + QLatin1Char('/') + QLatin1String(c.existing)));
            const std::map<Bytes, Bytes> before = rawSnapshot(m_dir);

            const testfix::RawRun r = testfix::runRaw(toolPath(c.tool), c.args, m_dir, utf8);
            EXPECT_TRUE(r.finished);
            EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
            const QString message = QString::fromUtf8(r.err);
            const QString refusal = QStringLiteral("%1: %2: the file name \"%3\" is not valid in this system's "
                                                   "character set (UTF-8)")
                                        .arg(QLatin1String(c.tool), QLatin1String(c.named),
                                             QString::fromLatin1(c.unheld.c_str()).replace(QChar(0xe9),
                                                                                          QStringLiteral("\\xe9")));
            EXPECT_TRUE(message.contains(refusal)) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            EXPECT_EQ(rawSnapshot(m_dir), before);

            ::unlink((QFile::encodeName(m_dir).toStdString() + "/" + other).c_str());
            ::unlink((QFile::encodeName(m_dir).toStdString() + "/" + c.unheld).c_str());
        }
    }
}

TEST_F(UnheldNames, ANameInUtf8IsUsedAsGivenInEitherLocale)
{
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "C.UTF-8" : "C");
        const Bytes wmf = "\xc3\xa9t\xc3\xa9.wmf";  // "été.wmf"
        const testfix::RawRun r = testfix::runRaw(toolPath("tsytool"), {"wmf-out", "a.tsy", wmf}, m_dir, utf8);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const std::map<Bytes, Bytes> files = rawSnapshot(m_dir);
        ASSERT_EQ(files.count(wmf), 1u);
        const QByteArray written = bytesOf(m_dir + QLatin1Char('/') + QString::fromUtf8(wmf.c_str()));
        EXPECT_TRUE(written.startsWith("\xd7\xcd\xc6\x9a"));  // a placeable metafile
        ::unlink((QFile::encodeName(m_dir).toStdString() + "/" + wmf).c_str());
    }
}

}  // namespace
