/*
 * Asks for an entity name in a single line edit capped at 20 characters, and accepts only when
 * checkEntityName reports no problem. AskEntityName reuses the shared form set with SetEntNameFrm.
 * When no form is set, or that form has been destroyed, it creates a temporary one for that single
 * call.
 */
#include "plotter/ui/tentnamefrm.h"

#include "plotter/datafile/dialogrules.h"
#include "plotter/ui/dialogparts.h"
#include "platform/prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace plot {

namespace {
// QPointer turns null when the form is destroyed, so EntNameFrm and AskEntityName never see a
// dangling pointer.
QPointer<TEntNameFrm> g_form;
}

TEntNameFrm::TEntNameFrm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Entity Name"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name :"), this));
    NameEd = new QLineEdit(this);
    NameEd->setMaxLength(20);
    layout->addWidget(NameEd);
    plot::addOkCancelHelp(this, layout, 86, [this] { OKBtnClick(); });
}

void TEntNameFrm::OKBtnClick()
{
    if (auto problem = plot::checkEntityName(NameEd->text())) {
        platform::prompter().warning(*problem);
        NameEd->setFocus();
        NameEd->selectAll();
        return;
    }
    accept();
}

TEntNameFrm* EntNameFrm()
{
    return g_form;
}

void SetEntNameFrm(TEntNameFrm* form)
{
    g_form = form;
}

bool AskEntityName(QString& name, const QString& caption)
{
    std::unique_ptr<TEntNameFrm> own;
    TEntNameFrm* form = g_form;
    if (!form) {
        // Owned by this call only and destroyed when it returns.
        own = std::make_unique<TEntNameFrm>();
        form = own.get();
    }
    // An empty caption falls back to the default title.
    form->setWindowTitle(caption.isEmpty() ? QStringLiteral("Entity Name") : caption);
    form->NameEd->setText(name);
    form->NameEd->selectAll();
    form->NameEd->setFocus();
    if (form->exec() != QDialog::Accepted)
        return false;
    // Surrounding blanks are trimmed; on Cancel the caller's name is left as it was passed in.
    name = form->NameEd->text().trimmed();
    return true;
}

}  // namespace plot
