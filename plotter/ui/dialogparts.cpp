/*
 * Builds the row shared by the data editor dialogs: a stretch pushes OK, Cancel and Help to the
 * right, and the row is appended to the caller's layout. Cancel rejects the dialog, while OK only
 * runs the caller's onOk. Help shows a message that names the context number.
 */
#include "plotter/ui/dialogparts.h"

#include "platform/prompter.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace plot {

ButtonRow addOkCancelHelp(QDialog* dialog, QBoxLayout* layout, int helpContext, std::function<void()> onOk)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ButtonRow b{new QPushButton(QStringLiteral("OK"), dialog), new QPushButton(QStringLiteral("Cancel"), dialog),
                new QPushButton(QStringLiteral("&Help"), dialog)};
    // As the default button, OK answers Enter pressed anywhere in the dialog.
    b.ok->setDefault(true);
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    row->addWidget(b.help);
    layout->addLayout(row);
    // The dialog is the connection's context, so the lambda holding its copy of onOk goes away
    // with the dialog.
    QObject::connect(b.ok, &QPushButton::clicked, dialog, [onOk] { onOk(); });
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(b.help, &QPushButton::clicked, dialog, [helpContext] { showHelpContext(helpContext); });
    return b;
}

void showHelpContext(int context)
{
    platform::prompter().information(
        QStringLiteral("No help file is installed with this program (help topic %1).").arg(context));
}

}  // namespace plot
