#pragma once
// TVistrelForm: the modeless window in which both programs show a TSY
// vector graphics file: stretch, best fit, zoom by a rubber band and out,
// the drawing coordinates under the mouse, printing at scale, copying,
// saving and exporting. The drawing itself (view window, scales, image,
// pixel mapping) is a viewer::DrawingView; this window holds the widgets,
// the commands and the questions.
//
// A window may own a temporary file, made for it by whoever opened it
// (a converter's result, a library index); it offers to save that file when
// it closes and deletes it then.
//
// Dialogs the window would run modally go through the replaceable choosers
// below, so tests drive the commands without a modal loop; messages and
// file dialogs go through platform::prompter().

#include "viewer/convert/graphicoperations.h"
#include "viewer/exchange/dxfoptions.h"
#include "viewer/view/drawingview.h"

#include <QCursor>
#include <QMainWindow>
#include <QPoint>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

namespace viewer {

class VistrelImage;

class TVistrelForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TVistrelForm(QWidget* parent = nullptr);
    ~TVistrelForm() override;

    // The file to show at the first activation, and whether the window
    // owns it as a temporary file.
    void setFile(const QString& fileName, bool temporary);
    void setBestFit(bool on) { m_view.BestFit = on; }

    viewer::DrawingView& view() { return m_view; }
    const QString& FileName() const { return m_view.FileName; }
    bool Drawn() const { return m_view.Drawn; }
    bool BestFit() const { return m_view.BestFit; }
    bool ZoomMode() const { return m_zoomMode; }
    bool Dragging() const { return m_dragging; }
    bool Activated() const { return m_activated; }
    // The temporary file the window deletes when it closes; empty for none.
    const QString& temporaryFile() const { return m_temporaryFile; }
    double WmfScale = 1.0;

    // First activation: the file set by setFile is read and drawn. Later
    // calls do nothing.
    void FormActivate();

    void OpenOptionClick();
    void SaveAsOptionClick();
    void PrintSetupOptionClick();
    void PrintOptionClick();
    void BMP1Click();
    // File > Export > DXF and WMF, File > Import > DXF.
    void DXF1Click();
    void WMF1Click();
    void OpenDXF1Click();
    void ExitOptionClick();
    void Copy1Click();
    void FitToWindowOptionClick();
    void BestFit1Click();
    void Zoom1Click();
    void ZoomOutButtonClick();
    // Utilities: each writes a new drawing that opens in a new window.
    void RescaleShift1Click();
    void NewCoordinates1Click();
    void UTMtoDegrees1Click();
    void DegreestoUTM1Click();
    void Clip1Click();
    void Annotate1Click();
    void Legend1Click();
    void Append1Click();
    // Imports: their drawing shows here when the window has none, else in
    // a new window.
    void QGLCompileClick();
    void OpenDLG1Click();

    void Contents1Click();
    void Searchforhelpon1Click();
    void HowtouseHelp1Click();

    // The mouse on the image, in image pixels.
    void Image1MouseDown(QPoint p);
    void Image1MouseMove(QPoint p);
    void Image1MouseUp(QPoint p);

    // Choosers for the modal dialogs; the defaults run them.
    std::function<void(const QString& fileName, bool bestFit)> showPrinterScaling;
    std::function<bool()> runPrinterSetup;
    std::function<bool(viewer::RescaleChoice& choice)> chooseRescale;
    std::function<bool(double& west, double& north, double& east, double& south)> chooseFit;
    std::function<bool(bool toDegrees, int& centralMeridian, bool& northern)> chooseUtm;
    std::function<bool(double& xmin, double& ymin, double& xmax, double& ymax)> chooseClip;
    // The AGL compiler dialog: the compiled file and the append choice.
    std::function<bool(bool& append, QString& output)> chooseAgl;
    // The DLG import dialog on a chosen file: true when output holds the drawing.
    std::function<bool(const QString& dlgFile, const QString& output)> runDlgImport;
    // The legend dialog: true when it wrote the legend into file for the
    // given drawing window.
    std::function<bool(const QString& file, double xmin, double xmax, double ymin, double ymax)> chooseLegend;
    std::function<bool(double& patternDensity)> chooseWmfDensity;
    std::function<bool(viewer::DxfOptions& options)> chooseDxfOptions;
    // The windows the tools open (OpenViewerWindow unless replaced).
    std::function<void(const QString& fileName, bool bestFit, double widthFraction, double heightFraction)>
        openResult;

    // Widgets, named as the tests need them.
    VistrelImage* Image1 = nullptr;
    QToolBar* Panel1 = nullptr;
    QLabel* CoordinateLabel = nullptr;
    QAction* OpenFileButton = nullptr;
    QAction* FitToWindowButton = nullptr;
    QAction* BestFitButton = nullptr;
    QAction* ZoomButton = nullptr;
    QAction* ZoomOutButton = nullptr;
    QAction* PrintButton = nullptr;
    QAction* OpenOption = nullptr;
    QAction* SaveAsOption = nullptr;
    QAction* PrintSetupOption = nullptr;
    QAction* PrintOption = nullptr;
    QAction* DXF1 = nullptr;
    QAction* WMF1 = nullptr;
    QAction* BMP1 = nullptr;
    QAction* OpenDXF1 = nullptr;
    QAction* OpenDLG1 = nullptr;
    QAction* QGL1 = nullptr;
    QAction* ExitOption = nullptr;
    QAction* Copy1 = nullptr;
    QAction* FitToWindowOption = nullptr;
    QAction* BestFit1 = nullptr;
    QAction* Zoom1 = nullptr;
    QAction* ZoomOut1 = nullptr;
    QAction* Annotate1 = nullptr;
    QAction* Legend1 = nullptr;
    QAction* Append1 = nullptr;
    QAction* RescaleShift1 = nullptr;
    QAction* NewCoordinates1 = nullptr;
    QAction* Clip1 = nullptr;
    QAction* DegreestoUTM1 = nullptr;
    QAction* UTMtoDegrees1 = nullptr;
    QMenu* Window1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenusAndToolBar();
    void updateEnabledStates();
    // Reads the extents of FileName and draws it (best fit or stretched)
    // with its own header. A file that cannot be read leaves the window
    // empty and usable.
    void showFile(bool bestFit);
    void drawView(viewer::DrawOrigin origin);
    void showDrawing();
    void clearDrawing();
    QSize imageSize() const;
    // Asks whether to save the temporary file shown: true when the window
    // may go on (saved, or not wanted), false to stay.
    bool confirmTemporary();
    // Deletes the temporary file the window owns.
    void dropTemporaryFile();
    // Copies FileName to target; shows the copy error and returns false on failure.
    bool copyShownFile(const QString& target);
    // The name the export dialogs propose.
    QString exportName(const QString& extension) const;
    bool requireFile();
    void endZoomMode();
    // Opens a converter's output, or removes it when nothing was written.
    void showResult(const QString& output, bool written, bool bestFit = true, double fraction = 0.7);
    // Appends the addition to a copy of the file shown and shows the copy;
    // the addition is removed afterwards when it was a temporary file.
    void appendAndShow(const QString& addition, bool removeAddition, bool bestFit = true, double fraction = 0.7);
    // An import's drawing: taken by this window when it shows none.
    void showImport(const QString& output);

    viewer::DrawingView m_view;
    QString m_temporaryFile;
    bool m_activated = false;
    bool m_zoomMode = false;
    QCursor m_zoomCursor;
    bool m_dragging = false;
    QPoint m_zoomStart, m_zoomEnd;
};

}  // namespace viewer
