#pragma once
// TBMPOptionFrm: the colour depth of a bitmap export, with the size the
// file will have.

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;

namespace plot {

class TBMPOptionFrm : public QDialog {
    Q_OBJECT
public:
    // sizeKb gives the file size for a number of bits per pixel.
    TBMPOptionFrm(std::function<long long(int bitsPerPixel)> sizeKb, int depthIndex, QWidget* parent = nullptr);
    QListWidget* DepthLB = nullptr;
    QLabel* SizeLBL = nullptr;
    int depthIndex() const;
    int bitsPerPixel() const;

private:
    void updateSize();
    std::function<long long(int)> m_sizeKb;
};

// The chosen index into plot::BitmapDepths, or nothing on Cancel.
std::optional<int> RunBitmapOptions(QWidget* parent, std::function<long long(int)> sizeKb, int depthIndex);

}  // namespace plot
