// The designer window's files: new, open, save and save as, the recent
// files of the File menu, and the question about unsaved changes.

#include "designer/ui/twyvane98frm.h"

#include "designer/storage/designloader.h"
#include "designer/storage/designsaver.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "platform/exceptionreport.h"
#include "platform/filenames.h"
#include "platform/prompter.h"
#include "platform/savename.h"

#include <QAction>
#include <QFileInfo>

namespace designer {

void TWyvane98Frm::New1Click()
{
    // On Cancel, or when the chosen save did not succeed, the current design is kept untouched.
    if (!QuerySave())
        return;
    m_currentDesignFile = Untitled;
    m_partialLoad = false;
    setCaption();
    // A fresh empty design counts as saved, so a New straight after a New asks nothing. The entity
    // counter is cleared after the entities are gone.
    m_state.DesignSaved = true;
    ClearDesign();
    m_state.EntityCounter.Clear();
    UpdateEditState();
}

void TWyvane98Frm::Open1Click()
{
    if (!QuerySave())
        return;
    // A design named Untitled, in any case, offers the dialog an empty name instead.
    QString name = m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) == 0 ? QString() : m_currentDesignFile;
    // When no dialog hook is set, Open does nothing.
    if (!openFormatFile || !openFormatFile(name, m_workFolder))
        return;
    name = platform::absoluteFileName(name);
    m_currentDesignFile = name;
    // A file already in the list is not added again here.
    if (!m_history.Contains(name))
        AddToHistory(name);
    setCaption();
    LoadDesign();
    m_state.DesignSaved = true;
    UpdateEditState();
}

void TWyvane98Frm::Save1Click()
{
    // An Untitled design always asks for a name. A partly loaded design asks too, offering its own
    // name.
    if (m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) == 0) {
        if (!askDesignFileName(QString()))
            return;
    } else if (m_partialLoad) {
        // The save dialog asks before the damaged file is replaced.
        if (!askDesignFileName(m_currentDesignFile))
            return;
    }
    SaveDesign();
}

void TWyvane98Frm::Saveas1Click()
{
    if (askDesignFileName(m_currentDesignFile))
        SaveDesign();
}

bool TWyvane98Frm::askDesignFileName(const QString& initialName)
{
    const std::optional<QString> name = platform::askSaveName(
        QStringLiteral("Save As"), QStringLiteral("Design Format Files (*.wdf)|*.wdf"), QStringLiteral("wdf"),
        initialName, m_workFolder);
    if (!name)
        return false;
    // The absolute name is checked for a clash against the current file; on a clash a warning is
    // shown and m_currentDesignFile and m_workFolder stay as they were.
    const QString chosen = platform::absoluteFileName(*name);
    // Refused before the name is taken: the design stays under its own.
    QStringList inputs;
    if (m_currentDesignFile.compare(Untitled, Qt::CaseInsensitive) != 0)
        inputs << m_currentDesignFile;
    if (const std::optional<QString> clash = DesignSaveClash(chosen, inputs)) {
        platform::prompter().warning(*clash);
        return false;
    }
    m_currentDesignFile = chosen;
    // Later file dialogs start in the folder of the chosen file.
    m_workFolder = QFileInfo(chosen).absolutePath();
    setCaption();
    return true;
}

bool TWyvane98Frm::QuerySave()
{
    if (m_state.DesignSaved)
        return true;
    switch (platform::prompter().ask(QStringLiteral("The current file has not been saved. Save it now ?"),
                                     platform::Buttons::YesNoCancel)) {
    case platform::Answer::Yes:
        Save1Click();
        // Returns whether the save really happened: a cancelled dialog or a failed write leaves
        // DesignSaved false, which stops the caller.
        return m_state.DesignSaved;
    case platform::Answer::No:
        return true;
    // Cancel, or any other answer, stops the caller.
    default:
        return false;
    }
}

void TWyvane98Frm::LoadDesign()
{
    platform::prompter().setBusy(true);
    ClearDesign();
    m_workFolder = QFileInfo(m_currentDesignFile).absolutePath();
    // Set to true before the load, so a thrown exception leaves it true. A returned problem text
    // also counts as a partial load.
    m_partialLoad = true;
    try {
        // The loader shows its own messages about a damaged file.
        m_partialLoad = !LoadDesignEntities(m_currentDesignFile, m_state).problem.isEmpty();
    } catch (...) {
        platform::reportCurrentException();
    }
    // Views are built for whatever entities were read, even after an exception.
    showEntityViews();
    platform::prompter().setBusy(false);
    m_edit.ClearSelection();
    // Marked saved even after a partial load; m_partialLoad is what makes Save ask for the name
    // instead.
    m_state.DesignSaved = true;
    UpdateEditState();
}

void TWyvane98Frm::SaveDesign()
{
    try {
        designer::SaveDesign(m_currentDesignFile, m_state);
        m_partialLoad = false;
        // Reached only when the write did not throw, so only files that were saved go into the
        // history.
        AddToHistory(m_currentDesignFile);
    } catch (...) {
        // The old file is still whole; the design stays unsaved.
        platform::reportCurrentException();
    }
    UpdateEditState();
}

void TWyvane98Frm::AddToHistory(const QString& file)
{
    m_history.Add(file);
    const QStringList& entries = m_history.Entries();
    // The separator is hidden while the list is empty.
    HistSepMnu->setVisible(!entries.isEmpty());
    for (int k = 0; k < HistoryList::MaxEntries; ++k) {
        HistMnu[k]->setVisible(k < entries.size());
        if (k < entries.size())
            HistMnu[k]->setText(HistoryList::Caption(k, entries[k]));
    }
}

void TWyvane98Frm::HistoryListLoad(int index)
{
    if (!QuerySave())
        return;
    // The file name is recovered from the menu text, so Caption and FileOfCaption must round-trip
    // for each entry.
    const QString file = platform::absoluteFileName(HistoryList::FileOfCaption(HistMnu[index]->text()));
    // A file that can still be opened is loaded directly, without the open dialog and without any
    // change to the history.
    if (kit::FileCanOpen(file)) {
        m_currentDesignFile = file;
        setCaption();
        LoadDesign();
        m_state.DesignSaved = true;
        return;
    }
    if (platform::prompter().ask(QStringLiteral("Format file [") + file
                                     + QStringLiteral("] is no longer available. Open another?"),
                                 platform::Buttons::OkCancel)
        == platform::Answer::Ok)
        Open1Click();
}

}  // namespace designer
