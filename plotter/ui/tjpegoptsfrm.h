/*
 * Declares the JPEG option record and the dialog that edits it. RunJpegOptions wraps the dialog
 * and yields the edited options, or nothing on Cancel.
 */
#pragma once
// TJPEGOptsFrm: pixel format and quality of a JPEG export.

#include <QDialog>
#include <optional>

class QLabel;
class QRadioButton;
class QScrollBar;

namespace plot {

struct JpegOptions {
    bool grayscale = false;
    // 80 is the value used when a TJPEGOptsFrm is built without start options.
    int quality = 80;  // 1 to 100
};

class TJPEGOptsFrm : public QDialog {
    Q_OBJECT
public:
    explicit TJPEGOptsFrm(const JpegOptions& start = {}, QWidget* parent = nullptr);
    QRadioButton* GrayRB = nullptr;
    QRadioButton* ColorRB = nullptr;
    QScrollBar* QualitySB = nullptr;
    QLabel* QualityLBL = nullptr;
    JpegOptions options() const;
};

std::optional<JpegOptions> RunJpegOptions(QWidget* parent, const JpegOptions& start);

}  // namespace plot
