#pragma once
// The image button of the workbench: a button with a caption under three images given as the
// bytes of image files (any format Qt reads: PNG, JPEG, BMP, GIF, ...) — normal, hot while the
// mouse is over it, disabled while it is disabled. It gives its images back as the same bytes.
// Each image is decoded at the size the button shows it, so a large image file costs the
// memory of the button, not of the file's picture, and only once the button is shown: the
// buttons of pages nobody opened cost no decoding.
// Its accessible name is its caption, or its object name while it has none.
#include <QToolButton>

#include "workbench/image_cache.h"

namespace atrium {

class ImageButton : public QToolButton {
    Q_OBJECT

  public:
    explicit ImageButton(QWidget* parent = nullptr);

    // A copy of `model` in the same parent: size, position, look, font, icon size and style;
    // hidden, without tag, caption, tooltip or images of its own.
    static ImageButton* copyOf(const ImageButton& model);

    void setImages(const ButtonImages& images);
    const ButtonImages& images() const { return images_; }

    void setCaption(const QString& caption);

    // The icon as the button shows it, its images decoded now if it has not been shown since
    // they were set.
    QIcon shownIcon();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void fitIconSize();
    // Images set and not yet decoded at the icon size the button has now.
    bool decodePending() const;
    void decodeImages();

    ButtonImages images_;
    bool hasOwnImages_ = false;  // images were set; until then the design's icon shows
    QSize imageSize_;            // natural size of the normal image; empty while it has none
    QSize decodedAt_;            // the size the images were last decoded at
};

}  // namespace atrium
