#include "app/count_field.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

constexpr int kArrowWidth = 14;

}  // namespace

CountField::CountField(QWidget* parent)
    : QLineEdit(parent), up_(makeArrow(Qt::UpArrow)), down_(makeArrow(Qt::DownArrow)) {
    // Digits, signs and decimal separators may be typed; anything else that
    // is not a whole number reads as MinValue.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+\\-.,]*")), this));
    setTextMargins(0, 0, kArrowWidth, 0);
    connect(up_, &QToolButton::clicked, this, &CountField::stepUp);
    connect(down_, &QToolButton::clicked, this, &CountField::stepDown);
    setValue(min_);
}

QToolButton* CountField::makeArrow(Qt::ArrowType arrow) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

int CountField::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    return ok ? value : min_;
}

void CountField::setValue(qint64 value) {
    if (max_ > min_) value = std::clamp<qint64>(value, min_, max_);
    setText(QString::number(value));
}

QSize CountField::sizeHint() const {
    const QSize base = QLineEdit::sizeHint();
    return {fontMetrics().horizontalAdvance(QStringLiteral("0000")) + kArrowWidth + 12, base.height()};
}

void CountField::keyPressEvent(QKeyEvent* event) {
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

void CountField::focusOutEvent(QFocusEvent* event) {
    // Only a move of the focus to another control of the same window pulls
    // the value into range; the window itself losing focus or closing does not.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) setValue(Value());
    QLineEdit::focusOutEvent(event);
}

void CountField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(width() - kArrowWidth - 1, 1, kArrowWidth, half - 1);
    down_->setGeometry(width() - kArrowWidth - 1, half, kArrowWidth, height() - half - 1);
}
