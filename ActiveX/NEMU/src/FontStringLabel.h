// The label that shows a font string: every character drawn as it is, on one line, in the label's
// font (no access keys, no rich text, no line breaks, no eliding), with an opaque background.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace quor::nemu {

class FontStringLabel final : public QWidget {
    Q_OBJECT
    // Hosts and tests read what the label shows through these.
    Q_PROPERTY(QString caption READ caption)
    Q_PROPERTY(bool autoSize READ autoSize)
  public:
    explicit FontStringLabel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    void setLabelFont(const QFont& font);
    QColor foreColor() const { return fore_; }
    QColor backColor() const { return back_; }
    void setForeColor(const QColor& color);
    void setBackColor(const QColor& color);
    // With auto size on the label fits itself to its caption in its font whenever either changes.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // The size that fits the caption.
    QSize fittingSize() const;
    QSize sizeHint() const override { return fittingSize(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fit();
    QString caption_;
    QColor fore_ = Qt::black;
    QColor back_ = Qt::white;
    bool autoSize_ = false;
};

} // namespace quor::nemu
