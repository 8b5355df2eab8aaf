#include "app/SpinEdit.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

constexpr int kArrowWidth = 14;

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QLineEdit(parent), up_(makeArrow(Qt::UpArrow)), down_(makeArrow(Qt::DownArrow)) {
    // Digits, signs and decimal separators may be typed; anything else that
    // is not a whole number reads as MinValue.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+\\-.,]*")), this));
    setTextMargins(0, 0, kArrowWidth, 0);
    connect(up_, &QToolButton::clicked, this, &TSpinEdit::stepUp);
    connect(down_, &QToolButton::clicked, this, &TSpinEdit::stepDown);
    setValue(min_);
}

QToolButton* TSpinEdit::makeArrow(Qt::ArrowType arrow) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

int TSpinEdit::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    return ok ? value : min_;
}

void TSpinEdit::setValue(qint64 value) {
    if (max_ > min_) value = std::clamp<qint64>(value, min_, max_);
    setText(QString::number(value));
}

QSize TSpinEdit::sizeHint() const {
    const QSize base = QLineEdit::sizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("0000")) + kArrowWidth + 12, base.height()};
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            stepUp();
            return;
        case Qt::Key_Down:
            stepDown();
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    // Only a move of the focus to another control of the same window pulls
    // the value into range; the window itself losing focus or closing does not.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) setValue(Value());
    QLineEdit::focusOutEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(width() - kArrowWidth - 1, 1, kArrowWidth, half - 1);
    down_->setGeometry(width() - kArrowWidth - 1, half, kArrowWidth, height() - half - 1);
}
