#pragma once
// The viewer's editor dialogs that hold a document of their own: the save
// question before the document is left, and closing (Escape as well)
// through that question.

#include <QDialog>
#include <QString>

namespace platform {
enum class MessageKind;
}

namespace viewer {

class SavedDocumentDialog : public QDialog {
    Q_OBJECT
public:
    // False when the document was not written (cancelled or failed).
    virtual bool SaveClick() = 0;

protected:
    explicit SavedDocumentDialog(QWidget* parent);

    virtual bool documentModified() const = 0;
    // The question asked before unsaved changes are left.
    virtual QString saveQuestion() const = 0;
    virtual platform::MessageKind saveQuestionKind() const;

    // Asks to save unsaved changes: false when the user cancelled or the
    // save failed, so that the caller stays.
    bool confirmSave();

    // Closing asks first; the modal run ends accepted.
    void closeEvent(QCloseEvent* event) override;
    // Escape closes through the save question as well.
    void reject() override;
};

}  // namespace viewer
