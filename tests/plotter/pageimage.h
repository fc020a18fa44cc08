#pragma once
// Draws pages of a compiled log onto images the way the plot window does:
// 96 pixels per inch on an 8 x 10.5 inch page, with the shipped pattern and
// symbol libraries of the program folder.

#include "plotter/kerno_object.h"
#include "plotter/pagegeometry.h"
#include "platform/paintercanvas.h"

#include <QImage>
#include <QString>

namespace testfix {

class PageImages {
public:
    static constexpr int Ppi = 96;

    // knv: a compiled log; scale: depth units per inch.
    PageImages(const QString& knv, double scale) : m_scale(scale)
    {
        m_log.Create(QStringLiteral(PROGRAM_DIR "/Kelvane.Pat"), QStringLiteral(PROGRAM_DIR "/Kelvane.Sym"));
        m_log.FileName = knv;
        m_log.OpenRead();
        m_log.Close();
        plot::PageCountInput in;
        in.lowY = m_log.extents().Ymin;
        in.highY = m_log.extents().Ymax;
        in.verticalScale = scale / Ppi;
        in.pageWidthInches = 8.0;
        in.pageHeightInches = 10.5;
        in.headerMargin = 0.25;
        in.headerOnEveryPage = true;
        in.header1Inches = std::max(0.0, m_log.extents().Zmin);
        in.header2Inches = std::max(0.0, m_log.extents().Zmax);
        const plot::PageCount count = plot::countPages(in);
        m_lastPage = count.ok ? count.lastPage : -1;
        m_size = plot::pageBitmapSize(8.0, 10.5, Ppi);
    }

    int pageCount() const { return m_lastPage + 1; }
    QSize size() const { return m_size; }

    // index from 0; a null image for a page that does not exist.
    QImage page(int index)
    {
        if (index < 0 || index > m_lastPage)
            return {};
        QImage img(m_size, QImage::Format_RGB32);
        img.fill(Qt::white);
        platform::PainterCanvas canvas(&img);
        m_log.Canvas = &canvas;
        m_log.PixelsPerInch = Ppi;
        m_log.ScreenPixelsPerInch = Ppi;
        m_log.XUnitsPerInch = 1.0;
        m_log.YUnitsPerInch = m_scale;
        m_log.UpdateScales();
        m_log.PageWidth = m_size.width();
        m_log.PageHeight = m_size.height();
        m_log.HeaderMargin = 0.25;
        m_log.PageIndex = index;
        m_log.LastPageIndex = m_lastPage;
        m_log.HeaderMode = plot::headerModeForPage(index, true);
        m_log.Play();
        m_log.Canvas = nullptr;
        return img;
    }

    plot::kerno_object& log() { return m_log; }

private:
    plot::kerno_object m_log;
    double m_scale;
    int m_lastPage = -1;
    QSize m_size;
};

}  // namespace testfix
