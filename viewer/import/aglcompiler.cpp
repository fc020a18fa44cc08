/*
 * Compiles an AGL text file into a TSY drawing. CompileAglFile opens the tokenizer and the drawing
 * writer, writes pen colour, width and style 0 as the starting state, and hands both to
 * AglCompiler. The compiler walks the input one meaningful line at a time, dispatching on the
 * first word and writing pen, text, symbol and point-list records to the drawing. The drawing's
 * header is written and the file closed only after every command has been read. Any failure
 * abandons the output and reports the command line count with the rest of the failing line.
 */
#include "viewer/import/aglcompiler.h"

#include "viewer/import/askii_object.h"

#include "base/error.h"
#include "graphics/g_object.h"
#include "kit/status.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <algorithm>

namespace viewer {

namespace {

std::uint32_t rgb(int r, int g, int b)
{
    // Red goes in the low byte, green in the next and blue in the third: rgb(255, 128, 0) gives
    // 0x0080FF.
    return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}

class AglCompiler {
public:
    AglCompiler(askii_object& in, gfx::g_object& out) : m_in(in), m_out(out) {}

    // False at the first entry that cannot be read.
    bool run()
    {
        // Makes the first meaningful line current. m_counter then numbers each line that nextLine
        // moves to, so comment and blank lines skipped by the tokenizer are not counted.
        m_in.NextLine();
        m_counter = 1;
        while (!m_in.End()) {
            const QString keyword = m_in.NextWordUpper();
            kit::WriteStatusLine(QStringLiteral("processing ") + keyword);
            bool ok = true;
            // Keywords match by prefix of the line's first word after upper-casing, so "polyline:"
            // works too. A point list stops on the line that ends it and leaves that line current,
            // so it skips the nextLine below and that line is read as the next command.
            if (keyword.startsWith(QLatin1String("POLYLINE:")))
                ok = pointList(false);
            else if (keyword.startsWith(QLatin1String("POLYGON:")))
                ok = pointList(true);
            else {
                if (keyword.startsWith(QLatin1String("LABEL:")))
                    ok = label();
                else if (keyword.startsWith(QLatin1String("COLOR:")))
                    ok = color();
                else if (keyword.startsWith(QLatin1String("LINESTYLE:")))
                    ok = lineStyle();
                else if (keyword.startsWith(QLatin1String("SYMBOL:")))
                    ok = symbol();
                // An unknown first word leaves ok true, so its line is simply skipped.
                if (ok)
                    nextLine();
            }
            if (!ok)
                return false;
            // Progress is the fraction of the file's bytes already read; an empty file skips it to
            // avoid dividing by zero.
            if (m_in.FileSize() > 0)
                kit::ShowProgress(double(m_in.FileSize() - m_in.RemainingBytes()) / double(m_in.FileSize()));
        }
        return true;
    }

    int counter() const { return m_counter; }

private:
    void nextLine()
    {
        m_in.NextLine();
        ++m_counter;
    }
    // Every number is checked where it is read.
    bool real(double& v)
    {
        v = m_in.NextReal();
        return m_in.Ok();
    }
    bool integer(int& v)
    {
        v = m_in.NextInteger();
        return m_in.Ok();
    }

    bool label()
    {
        double x, y, size;
        if (!real(x) || !real(y) || !real(size))
            return false;
        // The label text is whatever follows the three numbers, already normalised by the
        // tokenizer, with leading blanks and tabs stripped and cut to 60 characters.
        QString text = m_in.CurrentLine();
        qsizetype lead = 0;
        while (lead < text.size() && (text[lead] == u' ' || text[lead] == u'\t'))
            ++lead;
        text = text.mid(lead, 60);
        m_out.WriteAlignedText(90, 121, x, y, 0.0, size, 0.75, false, text);
        return true;
    }

    bool color()
    {
        int r, g, b;
        if (!integer(r) || !integer(g) || !integer(b))
            return false;
        // Each channel is clamped into 0..255, so COLOR: 300 -5 10 gives rgb(255, 0, 10); colour 0
        // is written only when all three are 256 or more.
        if (r < 256 || g < 256 || b < 256)
            m_out.WritePenColor(rgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        else
            m_out.WritePenColor(0);
        return true;
    }

    bool lineStyle()
    {
        int n;
        if (!integer(n))
            return false;
        int width = 0;
        std::uint8_t style = 0;
        // A non-negative n is a pen width with style 0. Values -1 to -4 select styles 1 to 4 with
        // width 0, so LINESTYLE: -3 gives style 3. Anything lower warns and still writes width 0
        // and style 0.
        if (n >= 0)
            width = n;
        else if (n >= -4)
            style = std::uint8_t(-n);
        else
            platform::prompter().warning(QStringLiteral("WARNING: Invalid linestyle!"));
        m_out.WritePenWidth(width);
        m_out.WritePenStyle(style);
        return true;
    }

    bool symbol()
    {
        double x, y, size;
        int n;
        if (!real(x) || !real(y) || !real(size) || !integer(n))
            return false;
        // The pen width is reset to 0 before every symbol, and the one size is passed for both of
        // the symbol's dimensions.
        m_out.WritePenWidth(0);
        m_out.WriteSymbol(n, x, y, 0.0, size, size, 90.0);
        return true;
    }

    // Reads the point lines after the keyword's line; leaves the line that
    // ended the list current.
    bool pointList(bool closed)
    {
        // The point lines begin on the line after the keyword.
        nextLine();
        if (closed && (m_in.End() || m_in.CurrentLine().contains(u':')))
            return false;  // a polygon needs its first point
        // A polyline may end up with no points. A polygon has at least its first point, which is
        // written again after the last one to close it.
        m_out.WritePolyline(0);
        bool first = true;
        double x0 = 0, y0 = 0;
        while (!m_in.End() && !m_in.CurrentLine().contains(u':')) {
            double x, y;
            // Only the first two numbers of each point line are read; the rest of the line is
            // dropped when nextLine moves on.
            if (!real(x) || !real(y))
                return false;
            m_out.WritePoint(x, y);
            if (first) {
                x0 = x;
                y0 = y;
                first = false;
            }
            nextLine();
        }
        if (closed)
            m_out.WritePoint(x0, y0);
        m_out.WriteEndList();
        return true;
    }

    askii_object& m_in;
    gfx::g_object& m_out;
    int m_counter = 0;
};

}  // namespace

bool CompileAglFile(const QString& input, const QString& output)
{
    if (!QFileInfo(input).isFile()) {
        platform::prompter().warning(QStringLiteral("The input file [") + input + QStringLiteral("] does not exist."));
        return false;
    }
    // Hides the status line on every return path, including the exception paths below.
    struct Hide {
        ~Hide() { kit::HideStatus(); }
    } hide;
    kit::WriteStatusLine(QStringLiteral("Opening input file [") + input + QStringLiteral("]..."));
    askii_object in;
    if (!in.Open(input))
        return false;
    kit::WriteStatusLine(QStringLiteral("Creating ouput file [") + output + QStringLiteral("]..."));
    gfx::g_object out;
    out.FileName = output;
    AglCompiler compiler(in, out);
    bool ok = false;
    QString failure;
    try {
        // The default pen goes in before any command; WriteHeader and Close run only after the
        // whole input has been compiled.
        out.OpenWrite();
        out.WritePenColor(0);
        out.WritePenWidth(0);
        out.WritePenStyle(0);
        kit::WriteStatusLine(QStringLiteral("Reading commands ..."));
        ok = compiler.run();
        if (ok) {
            out.WriteHeader();
            out.Close();
        }
    } catch (const base::IoError& e) {
        // Writing the output failed; the file layer has said so.
        out.Abandon();
        if (!e.shown())
            platform::prompter().error(e.message());
        return false;
    } catch (const base::Error& e) {
        // A number the drawing cannot hold.
        ok = false;
        failure = e.message();
    }
    if (ok)
        return true;
    out.Abandon();
    QString text = QString::asprintf(AglInvalidEntry, compiler.counter(), "\r\n\t", "") + in.CurrentLine().trimmed();
    if (!failure.isEmpty())
        text += QStringLiteral("\r\n") + failure;
    text += QStringLiteral("\r\nFile = ") + input;
    platform::prompter().error(text);
    return false;
}

}  // namespace viewer
