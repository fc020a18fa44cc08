// The tool-bar buttons of the data editor and of its text view show the
// images of their commands' roles, so that Cut, Copy and Paste can be told
// apart at a glance.

#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"
#include "plotter/ui/ttextviewfrm.h"

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

TEST(ToolBarImages, EditorAndTextViewButtonsShowTheirRoles)
{
    // The program folder and the editor settings are process-wide, so their current values are
    // kept here and put back at the end, after both windows are gone.
    QTemporaryDir dir;
    const QString savedDir = kit::ProgramDir(), savedBase = kit::ExeBaseName();
    const plot::TLogEdSettings savedSettings = plot::LogEdSettings;
    kit::SetProgramFolder(dir.path(), QStringLiteral("Kernav98"));
    plot::LogEdSettings = plot::DefaultLogEdSettings(QStringLiteral(PROGRAM_DIR));
    plot::LogEdSettings.showTutorial = false;
    platform::ScriptedPrompter ui(false);
    platform::ScopedPrompter scope(ui);
    {
        // The editor lives only in this block, so it is destroyed before the text view is built
        // and before the settings are restored.
        plot::TLogEditorFrm editor;
        // Each pair is an action's object name and the theme icon name it must carry; the check
        // compares icon names, not pixels, so it does not depend on the installed theme.
        const std::pair<const char*, const char*> buttons[] = {
            {"NewTBtn", "document-new"}, {"OpenTBtn", "document-open"}, {"SaveTBtn", "document-save"},
            {"CutTBtn", "edit-cut"},     {"CopyTBtn", "edit-copy"},     {"PasteTBtn", "edit-paste"},
            {"HelpTBtn", "help-contents"}, {"ExitBtn", "application-exit"},
        };
        for (const auto& [name, image] : buttons) {
            SCOPED_TRACE(name);
            auto* a = editor.findChild<QAction*>(QLatin1String(name));
            // ASSERT ends the test on a missing action, so the icon check never dereferences null.
            ASSERT_TRUE(a);
            EXPECT_EQ(a->icon().name(), QLatin1String(image));
        }
    }
    {
        plot::TTextViewFrm view(QStringLiteral("well.dat"));
        // findChild without a name returns the first QToolBar it finds, so the view is taken to
        // have a single tool bar.
        auto* bar = view.findChild<QToolBar*>();
        ASSERT_TRUE(bar);
        QStringList images;
        // Separators are skipped so that the list holds only buttons, in tool-bar order, which the
        // list comparison below depends on.
        for (QAction* a : bar->actions())
            if (!a->isSeparator())
                images << a->icon().name();
        EXPECT_EQ(images, (QStringList{"edit-cut", "edit-copy", "edit-paste", "edit-find", "edit-find-replace",
                                       "help-contents"}));
    }
    plot::LogEdSettings = savedSettings;
    kit::SetProgramFolder(savedDir, savedBase);
}
