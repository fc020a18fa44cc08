#pragma once
// Draws pages of a compiled log onto images through the plot window's own
// view: 96 pixels per inch on the default 8 x 10.5 inch page, with the
// shipped pattern and symbol libraries of the program folder.

#include "plotter/render/kerno_object.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/render/plotview.h"
#include "platform/scriptedprompter.h"

#include <QImage>
#include <QString>

namespace testfix {

class PageImages {
public:
    static constexpr int Ppi = 96;

    // knv: a compiled log; scale: depth units per inch.
    PageImages(const QString& knv, double scale)
    {
        m_settings.scale = float(scale);
        m_settings.headerMargin = 0.25f;
        m_settings.headerOnEveryPage = true;
        platform::ScriptedPrompter quiet(false);
        platform::ScopedPrompter scoped(quiet);
        m_open = m_view.checkPageSetup(plot::defaultPrinterPage()) == plot::PageSetupResult::Ready &&
                 m_view.openLog(knv);
    }

    int pageCount() const { return m_open ? m_view.lastPage() + 1 : 0; }
    QSize size() const { return m_view.pageImage().size(); }

    // index from 0; a null image for a page that does not exist.
    QImage page(int index)
    {
        if (index < 0 || index >= pageCount())
            return {};
        m_view.goToPage(index);
        return m_view.pageImage();
    }

    plot::kerno_object& log() { return *m_view.renderer(); }

private:
    plot::TLogEdSettings m_settings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    plot::PlotView m_view{m_settings, Ppi};
    bool m_open = false;
};

}  // namespace testfix
