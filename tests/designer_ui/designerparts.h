/*
 * Finds each control of a designer window by its object name when the struct is built and holds
 * the pointers for tests to click and read. The constructor's member initializers run the lookups
 * in declaration order, and the constructor body then fills the history menu entries. A tool is
 * looked up through a name table indexed by the tool's enum value, and its button is the widget
 * the tool bar shows for that action.
 */
#pragma once
// The controls of the designer's main window that tests work, each found by
// its object name: the real widgets and actions a user clicks, without the
// window handing out its members.

#include "designer/design/historylist.h"
#include "designer/design/tdesigntool.h"
#include "designer/ui/areapaintbox.h"
#include "designer/ui/thruler.h"
#include "designer/ui/tscrolltrack.h"
#include "fixtures/childbyname.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace testfix {

struct DesignerParts {
    // Default member initializers call find, which reads w. w is declared before every pointer, so
    // it is bound before any lookup runs; moving it down would make those lookups read an unbound
    // reference.
    explicit DesignerParts(const QObject& window) : w(window)
    {
        // History actions are named from 1: Hist1Mnu up to Hist<MaxEntries>Mnu, stored at index k.
        for (int k = 0; k < designer::HistoryList::MaxEntries; ++k)
            HistMnu[k] = action(QStringLiteral("Hist%1Mnu").arg(k + 1));
    }

    // The tool's button on the tool bar, by the names the tool table gives.
    QAction* tool(TDesignTool t) const
    {
        // The table is indexed by the TDesignTool value, so its entries must follow the enum's
        // order.
        static const char* const names[] = {
            "ArrowTB",    "StaticTextTB", "EditTextTB", "HeadLineTB",  "HeadRectTB",   "HeadPictTB",   "LithPatTB",
            "LithDescTB", "ScaleBarTB",   "CurveTB",    "HistTB",      "TextColTB",    "PercentTB",    "SymbolTB",
            "FillTB",     "BodyLineTB",   "BitmapColTB", "WellConstBtn", "HSymbolBtn", "HPatternBtn"};
        return action(QString::fromLatin1(names[t]));
    }
    // The tool bar's button of the tool, as the user clicks it.
    QWidget* toolButton(TDesignTool t) const { return ToolBar->widgetForAction(tool(t)); }

    template <class T>
    T* find(const char* name) const
    {
        return childByName<T>(&w, QString::fromLatin1(name));
    }
    QAction* action(const QString& name) const { return childByName<QAction>(&w, name); }

    const QObject& w;
    designer::THRuler* const HRuler1 = find<designer::THRuler>("HRuler1");
    QTabWidget* const HeaderNB = find<QTabWidget>("HeaderNB");
    designer::TScrollTrack* const ScrollTrack2 = find<designer::TScrollTrack>("ScrollTrack2");
    designer::TScrollTrack* const ScrollTrack3 = find<designer::TScrollTrack>("ScrollTrack3");
    designer::TScrollTrack* const BodyScroll = find<designer::TScrollTrack>("BodyScroll");
    designer::TScrollTrack* const FooterScroll = find<designer::TScrollTrack>("FooterScroll");
    designer::AreaPaintBox* const Head1PB = find<designer::AreaPaintBox>("Head1PB");
    designer::AreaPaintBox* const Head2PB = find<designer::AreaPaintBox>("Head2PB");
    designer::AreaPaintBox* const BodyPB = find<designer::AreaPaintBox>("BodyPB");
    QWidget* const Splitter2 = find<QWidget>("Splitter2");
    QLabel* const XYLocationPNL = find<QLabel>("XYLocationPNL");
    QLabel* const ResPNL = find<QLabel>("ResPNL");
    QLabel* const ModifiedPnl = find<QLabel>("ModifiedPnl");
    QToolButton* const GridBTN = find<QToolButton>("GridBTN");
    QToolButton* const SnapBTN = find<QToolButton>("SnapBTN");
    QToolButton* const Header1BTN = find<QToolButton>("Header1BTN");
    QToolButton* const Header2BTN = find<QToolButton>("Header2BTN");
    QToolButton* const PrevEntBtn = find<QToolButton>("PrevEntBtn");
    QToolButton* const NextEntBtn = find<QToolButton>("NextEntBtn");
    QToolBar* const ToolBar = find<QToolBar>("ToolBar");

    QAction* const Save1 = find<QAction>("Save1");
    QAction* const Saveas1 = find<QAction>("Saveas1");
    QAction* const HistSepMnu = find<QAction>("HistSepMnu");
    // Not const, because the constructor body fills it after the initializers; the entries start
    // null.
    QAction* HistMnu[designer::HistoryList::MaxEntries] = {};
    QAction* const Cut1 = find<QAction>("Cut1");
    QAction* const Copy2 = find<QAction>("Copy2");
    QAction* const Paste1 = find<QAction>("Paste1");
    QAction* const Delete1 = find<QAction>("Delete1");
    QAction* const SendToBack1 = find<QAction>("SendToBack1");
    QAction* const ViewEntityList1 = find<QAction>("ViewEntityList1");
    QAction* const Header11 = find<QAction>("Header11");
    QAction* const Header21 = find<QAction>("Header21");
    QAction* const ShowGrid1 = find<QAction>("ShowGrid1");
    QAction* const Snap1 = find<QAction>("Snap1");
    QAction* const ShowTutorial1 = find<QAction>("ShowTutorial1");
};

}  // namespace testfix
