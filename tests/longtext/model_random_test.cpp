// A person at the keyboard and the mouse, at random: the real panels on the
// offscreen platform get real key and mouse events (moves and selections,
// typing, Enter, Backspace, Delete, cut, copy, paste, undo, redo), and after
// every step the panel's text must equal an independent model of it. Undo
// must give back an earlier state, redo the state before the undo.
//
// The normal run takes a few thousand steps. A long one:
//   STEPS=200000 SEED=7 QT_QPA_PLATFORM=offscreen build/tests/longtext/longtext_model_random_test
// STEPS is the number of steps over all starting texts, SEED the first seed
// (each starting text takes the next one). Every difference found is
// printed with its seed, step and the last actions, and the run goes on from
// the panel's text.
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <vector>

#include "app/longtext/chunking.h"
#include "app/longtext/long_line_text_edit.h"
#include "app/longtext/soft_breaks.h"
#include "app/text_panel.h"

using sifry::longtext::IsSoftBreak;
using sifry::longtext::LongLineTextEdit;

namespace {

constexpr QChar kEnd = QChar::ParagraphSeparator;

QString Letters(qsizetype size) {
    QString text;
    // 7 shares no factor with 26, so each run of 26 uses every letter once: a, h, o, v, c and so
    // on. i / 26 starts the next run one letter later, at b.
    for (qsizetype i = 0; i < size; ++i) text += QChar(char16_t(u'a' + (i * 7 + i / 26) % 26));
    return text;
}

QString Morse(qsizetype size) {
    static const char* const codes[] = {".-", "-...", "-.-.", "..", "---", ".--.", "...-", "-"};
    QString text;
    for (qsizetype i = 0; text.size() < size; ++i) text += QLatin1String(codes[(i * 5 + i / 3) % 8]) + u'/';
    text.truncate(size);
    return text;
}

QString ShortLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << (i % 9 == 0 ? QString() : QStringLiteral("radek %1").arg(i));
    return lines.join(kEnd);
}

struct Start {
    const char* name;
    QString text;
    bool windowPanel;  // TextPanel at the window's size, else LongLineTextEdit
};

std::vector<Start> Starts() {
    return {
        {"10000 letters, no blank", Letters(10000), true},
        {"8000 characters of Morse", Morse(8000), false},
        {"400 short lines", ShortLines(400), true},
        {"a mixture", ShortLines(20) + kEnd + Letters(1500) + " slovo " + Morse(1200) + kEnd + ShortLines(30), false},
        {"short lines around a long one", ShortLines(5) + kEnd + Letters(3000) + kEnd + ShortLines(5), true},
    };
}

qsizetype EnvNumber(const char* name, qsizetype fallback) {
    bool ok = false;
    const qsizetype value = qEnvironmentVariable(name).toLongLong(&ok);
    // Unset, non-numeric, zero and negative values all give the fallback, so STEPS=0 runs the
    // default number.
    return ok && value > 0 ? value : fallback;
}

// Text offset of a document position: the soft separators before it are no
// characters of the text.
qsizetype TextOffset(const QTextDocument& document, int position) {
    qsizetype soft = 0;
    // Starts at the second block, since no separator precedes the first. A block that begins at or
    // before the position has its separator before it. With "abcd" and "ef" cut softly, the second
    // block starts at position 5: positions 4 and 5 both give offset 4, and position 6 gives 5.
    for (QTextBlock block = document.begin().next(); block.isValid() && block.position() <= position;
         block = block.next())
        soft += IsSoftBreak(block);
    return position - soft;
}

// Runs one starting text. oneStep() reads the selection, sends events to the widget and applies
// the expected effect to text_; check() then compares the two. The choices come from random_
// alone, so a seed names a sequence of them, but adding, dropping or reordering a call to below()
// changes what follows for that seed.
class Run {
public:
    Run(const Start& start, quint32 seed, qsizetype steps) : start_(start), seed_(seed), steps_(steps), random_(seed) {
        if (start.windowPanel) {
            edit_ = std::make_unique<TextPanel>();
            edit_->resize(561, 201);
        } else {
            edit_ = std::make_unique<LongLineTextEdit>();
            edit_->resize(420, 240);
        }
        edit_->show();
        edit_->activateWindow();
        edit_->setFocus();
        // past_ is still empty here, so an undo that went back beyond this text would be reported.
        edit_->setLongText(start.text);
        text_ = start.text;
        // The clipboard outlives a run; without this, a first paste could insert text from the run
        // before while clipboard_ is empty.
        QApplication::clipboard()->clear();
    }

    // Returns the differences found.
    QStringList go() {
        for (step_ = 0; step_ < steps_; ++step_) {
            oneStep();
            check();
        }
        return failures_;
    }

private:
    int below(int n) { return static_cast<int>(random_.bounded(quint32(n))); }

    QString typed() {
        static const QString letters = QStringLiteral("abcxyz /.-ř");
        QString t;
        for (int i = below(3) + 1; i > 0; --i) t += letters[below(int(letters.size()))];
        return t;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        log(QStringLiteral("key %1%2")
                .arg(m & Qt::ControlModifier ? "C-" : "", m & Qt::ShiftModifier ? "S-" : "")
                .append(QKeySequence(k).toString()));
        QTest::keyClick(edit_.get(), k, m);
    }

    // Called before the action's key or mouse event is sent, so the offsets are those it starts
    // from. The last 12 actions are kept for fail(); setting TRACE prints each one as it happens.
    void log(const QString& action) {
        const auto [s, e] = selection();
        actions_ << QStringLiteral("%1: %2 (at %3..%4)").arg(step_).arg(action).arg(s).arg(e);
        if (qEnvironmentVariableIsSet("TRACE")) qInfo("%s", qPrintable(actions_.last()));
        if (actions_.size() > 12) actions_.removeFirst();
    }

    // The selection as text offsets: start, end.
    QPair<qsizetype, qsizetype> selection() const {
        // Start and end come in order, so which of them holds the caret is lost; the Shift+arrow
        // check has to allow for that.
        const QTextCursor c = edit_->textCursor();
        return {TextOffset(*edit_->document(), c.selectionStart()), TextOffset(*edit_->document(), c.selectionEnd())};
    }

    int visiblePosition() {
        const QPoint top(1, 1);
        const QPoint bottom(edit_->viewport()->width() - 2, edit_->viewport()->height() - 2);
        const int from = edit_->cursorForPosition(top).position();
        const int to = edit_->cursorForPosition(bottom).position();
        // The lower bound of 1 keeps below() from getting zero or a negative number if the corners
        // give positions in reverse order.
        return from + below(std::max(1, to - from + 1));
    }

    QPoint pointOf(int position) {
        QTextCursor c(edit_->document());
        // characterCount() includes the final paragraph separator, so the last place a cursor can
        // stand is one less.
        c.setPosition(std::min(position, edit_->document()->characterCount() - 1));
        return edit_->cursorRect(c).center();
    }

    void replace(qsizetype from, qsizetype to, const QString& with) {
        const QString after = text_.left(from) + with + text_.mid(to);
        // An edit that leaves the text as it was, such as typing "b" over a selected "b", is not
        // recorded, because undo states are told apart by their text alone.
        if (after == text_) return;
        past_.push_back(text_);
        redo_.clear();
        text_ = after;
    }

    void oneStep() {
        const auto [s, e] = selection();
        const int choice = below(100);
        if (choice < 22) {  // moves, with or without Shift
            static const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                            Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown,
                                            Qt::Key_Left, Qt::Key_Right, Qt::Key_Left,   Qt::Key_Right};
            const Qt::Key k = moves[below(12)];
            Qt::KeyboardModifiers m = below(2) ? Qt::ShiftModifier : Qt::NoModifier;
            if (below(8) == 0) m |= Qt::ControlModifier;
            key(k, m);
            // Left and Right go over one character, or to the selection's side.
            if (m == Qt::NoModifier && (k == Qt::Key_Left || k == Qt::Key_Right)) {
                // The caret must move by text, not by document position. Where the text is cut
                // softly after offset 4, a Right that only crossed the cut would still be at
                // offset 4 and fail against the wanted 5.
                const auto [s2, e2] = selection();
                qsizetype want = k == Qt::Key_Left ? std::max<qsizetype>(s - 1, 0) : std::min(e + 1, text_.size());
                if (s != e) want = k == Qt::Key_Left ? s : e;
                if (s2 != want || e2 != want)
                    fail(QStringLiteral("cursor at %1..%2 after the arrow, want %3").arg(s2).arg(e2).arg(want));
            }
            if (m == Qt::ShiftModifier && (k == Qt::Key_Left || k == Qt::Key_Right)) {
                const auto [s2, e2] = selection();
                // The length must change by exactly one, up or down, since the caret may be at
                // either end: from 3..7, Shift+Right gives 3..8 or 4..7. Excused are a bare caret
                // at an end of the text and a selection that already touches the end the arrow
                // points to, where there may be nowhere to go.
                if (std::abs((e2 - s2) - (e - s)) != 1 && !(s == e && (s == 0 || s == text_.size())))
                    if (!(k == Qt::Key_Left && s == 0 && s2 == 0) && !(k == Qt::Key_Right && e == text_.size()))
                        fail(QStringLiteral("Shift+arrow took %1..%2 to %3..%4").arg(s).arg(e).arg(s2).arg(e2));
            }
        } else if (choice < 32) {  // the mouse: a click, a Shift+click or a drag
            // The mouse may change only the selection, so the model is left as it is and check()
            // then compares against the unchanged text.
            const int kind = below(3);
            const int p1 = visiblePosition();
            const int p2 = visiblePosition();
            log(QStringLiteral("mouse %1 %2 %3").arg(kind).arg(p1).arg(p2));
            if (kind == 0) {
                QTest::mouseClick(edit_->viewport(), Qt::LeftButton, {}, pointOf(p1));
            } else if (kind == 1) {
                QTest::mouseClick(edit_->viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOf(p1));
            } else {
                QTest::mousePress(edit_->viewport(), Qt::LeftButton, {}, pointOf(p1));
                QTest::mouseMove(edit_->viewport(), pointOf(p2));
                QTest::mouseRelease(edit_->viewport(), Qt::LeftButton, {}, pointOf(p2));
            }
        } else if (choice < 50) {
            // In the model the first character replaces the selection and the others follow it:
            // "xy" over 3..5 becomes replace(3, 5, "x") and then replace(4, 4, "y"), so past_ also
            // holds the text between the two.
            const QString t = typed();
            log("type " + t);
            for (const QChar c : t) {
                // Only the letters a to z get a key code from this sum. For ř and the signs the
                // code is Key_unknown, and the text sent with the event carries the character.
                const Qt::Key k =
                    c.isLetter() && c.unicode() < 128 ? Qt::Key(Qt::Key_A + (c.unicode() - u'a')) : Qt::Key_unknown;
                QTest::sendKeyEvent(QTest::Click, edit_.get(), c == u' ' ? Qt::Key_Space : k, QString(c),
                                    Qt::NoModifier);
            }
            // A character at a time: undo may take back the later ones only.
            for (qsizetype i = 0; i < t.size(); ++i) replace(i == 0 ? s : s + i, i == 0 ? e : s + i, t.mid(i, 1));
        } else if (choice < 56) {
            key(Qt::Key_Return);
            replace(s, e, QString(kEnd));
        } else if (choice < 66) {
            // At the start of a chunk, Backspace must take the character before the cut and not
            // just the cut; the model drops one text character wherever the caret stands.
            key(Qt::Key_Backspace);
            if (s != e)
                replace(s, e, {});
            else if (s > 0)
                replace(s - 1, s, {});
        } else if (choice < 74) {
            key(Qt::Key_Delete);
            if (s != e)
                replace(s, e, {});
            else if (s < text_.size())
                replace(s, s + 1, {});
        } else if (choice < 78) {
            key(Qt::Key_X, Qt::ControlModifier);
            if (s != e) {
                clipboard_ = text_.mid(s, e - s);
                replace(s, e, {});
            }
        } else if (choice < 82) {
            key(Qt::Key_C, Qt::ControlModifier);
            if (s != e) clipboard_ = text_.mid(s, e - s);
        } else if (choice < 88) {
            if (below(4) == 0) {  // from another program: plain text with CR LF
                // clipboard_ keeps kEnd while the system clipboard gets CR LF, so the paste has to
                // turn the pair back into one line end.
                clipboard_ = typed() + kEnd + typed();
                QString plain = clipboard_;
                plain.replace(kEnd, QStringLiteral("\r\n"));
                QApplication::clipboard()->setText(plain);
                log("clipboard " + plain);
            }
            key(Qt::Key_V, Qt::ControlModifier);
            if (!clipboard_.isEmpty()) replace(s, e, clipboard_);
        } else if (choice < 95) {
            // Read before the key is sent, because the undo itself can change the answer.
            const bool available = edit_->document()->isUndoAvailable();
            key(Qt::Key_Z, Qt::ControlModifier);
            const QString now = edit_->longText();
            if (!available) {
                expect(text_, "undo with nothing to undo");
            } else if (now != text_) {
                // One undo may take back several recorded states, as with typed letters, so the
                // newest match is sought. With A, B, C in past_ and D as the text, an undo that
                // gives B puts D on redo_ and leaves only A in past_.
                qsizetype i = qsizetype(past_.size()) - 1;
                while (i >= 0 && past_[size_t(i)] != now) --i;
                if (i < 0) {
                    fail("undo gave a text that never was");
                    resync();
                    return;
                }
                redo_.push_back(text_);
                past_.resize(size_t(i));
                text_ = now;
            } else {
                // The undo step changed no text; the entry still gives the matching redo something
                // to pop.
                redo_.push_back(text_);
            }
        } else {
            const bool available = edit_->document()->isRedoAvailable();
            key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            // Redo can be available while redo_ is empty, since resync() drops the stored states.
            // Nothing can be predicted then, so the widget's text is taken over.
            if (!available || redo_.empty()) {
                if (!available) redo_.clear();
                if (!redo_.empty() || !available) expect(text_, "redo with nothing to redo");
                if (available) resync();
                return;
            }
            const QString want = redo_.back();
            redo_.pop_back();
            if (want != text_) past_.push_back(text_);
            text_ = want;
        }
    }

    void expect(const QString& want, const QString& what) {
        if (edit_->longText() != want) fail(what);
    }

    void check() {
        if (edit_->longText() != text_) {
            fail("the text differs from the model");
            resync();
        }
        // Chunks stay short, whatever made them.
        for (QTextBlock b = edit_->document()->begin(); b.isValid(); b = b.next()) {
            // length() counts the block's separator, hence the minus one. Up to 8 characters above
            // kMaxChunk are tolerated, and the first longer block ends the search, so a step
            // reports at most one.
            if (b.length() - 1 > sifry::longtext::kMaxChunk + 8) {
                fail(QStringLiteral("a block of %1 characters").arg(b.length() - 1));
                break;
            }
        }
    }

    void resync() {
        // Taking over the widget's text keeps one difference from being reported again at each
        // later step. The stored states go too, as they belong to the model that no longer
        // matched.
        text_ = edit_->longText();
        past_.clear();
        redo_.clear();
    }

    void fail(const QString& what) {
        const QString got = edit_->longText();
        qsizetype at = 0;
        while (at < got.size() && at < text_.size() && got[at] == text_[at]) ++at;
        // Shows up to 24 characters, starting 8 before the difference: for one at 100, those from
        // 92 to 115, with line ends as |.
        auto near = [at](QString t) { return t.mid(std::max<qsizetype>(at - 8, 0), 24).replace(kEnd, u'|'); };
        // arg() fills the lowest number left, so the calls must follow %1 to %10 even though %8,
        // the actions, stands at the end of the message.
        failures_ << QStringLiteral(
                         "%1, seed %2, step %3: %4 (first difference at %5; text %6 «%9», model %7 «%10»)\n    %8")
                         .arg(start_.name)
                         .arg(seed_)
                         .arg(step_)
                         .arg(what)
                         .arg(at)
                         .arg(got.size())
                         .arg(text_.size())
                         .arg(actions_.join("\n    "))
                         .arg(near(got), near(text_));
    }

    // Held by reference, so the Start must outlive the Run, as the starts vector in
    // randomEditsMatchTheModel() does.
    const Start& start_;
    quint32 seed_;
    qsizetype steps_;
    qsizetype step_ = 0;
    QRandomGenerator random_;
    std::unique_ptr<LongLineTextEdit> edit_;
    QString text_;
    QString clipboard_;
    std::vector<QString> past_;
    // The text before each undo, newest last; an edit that changes the text empties it.
    std::vector<QString> redo_;
    QStringList actions_;
    QStringList failures_;
};

}  // namespace

class ModelRandomTest : public QObject {
    Q_OBJECT

private slots:
    void randomEditsMatchTheModel();
};

void ModelRandomTest::randomEditsMatchTheModel() {
    const qsizetype steps = EnvNumber("STEPS", 5000);
    const auto seed = static_cast<quint32>(EnvNumber("SEED", 1));
    const std::vector<Start> starts = Starts();
    QApplication::clipboard()->clear();
    QStringList failures;
    for (size_t i = 0; i < starts.size(); ++i) {
        // The division drops the remainder: 5000 gives each of the five texts 1000 steps, 12 gives
        // each 2. A failure message shows the text's own seed, so seed 4 on the fourth text is
        // replayed with SEED=1.
        Run run(starts[i], seed + quint32(i), steps / qsizetype(starts.size()));
        failures << run.go();
    }
    qInfo("%lld steps from seed %u: %lld differences", static_cast<long long>(steps), seed,
          static_cast<long long>(failures.size()));
    for (const QString& failure : failures) qWarning("%s", qPrintable(failure));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0)));
}

QTEST_MAIN(ModelRandomTest)
#include "model_random_test.moc"
