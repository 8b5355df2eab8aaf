// A numeric field with up and down arrows. Unlike QSpinBox it keeps whatever
// the user typed until the focus leaves it: only then, or when set from code,
// is the value pulled into MinValue..MaxValue. Changing MaxValue does not
// touch the text already there.
#pragma once

#include <QLineEdit>

class QToolButton;

class CountField : public QLineEdit {
    Q_OBJECT

public:
    explicit CountField(QWidget* parent = nullptr);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    void setMinValue(int value) { min_ = value; }
    void setMaxValue(int value) { max_ = value; }

    // The text as a decimal integer, or MinValue when it is not one. Not clamped.
    int Value() const;
    // Writes the value, pulled into MinValue..MaxValue.
    void setValue(qint64 value);

    void stepUp() { setValue(qint64(Value()) + 1); }
    void stepDown() { setValue(qint64(Value()) - 1); }

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* makeArrow(Qt::ArrowType arrow);

    int min_ = 1;
    int max_ = 100;
    QToolButton* up_;
    QToolButton* down_;
};
