// Window benchmark: every cipher command, panel tool, panel operation and
// document command of the real main window on big texts, offscreen, from the
// trigger until the panel is laid out in full and painted. Prints median
// milliseconds per size, the peak memory of each size's run, and the same
// work on a stock wrapped QTextEdit as the baseline at the sizes where that
// still finishes.
//
//   window_bench                 all sizes (64K 1M 8M), each in a process of its own
//   window_bench --sizes 64K,1M  chosen sizes
//   window_bench --reps N        repetitions per figure (default 5; 3 at 8 MiB)
//   window_bench --no-baseline   skip the stock QTextEdit figures
//   window_bench --memory 8M     only the peak memory of each command at 8M
//   window_bench --child 1M 3 --only "prose morse"
//                                one size in this process, only the commands and
//                                tools whose "group name" contains the text
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QThread>
#include <QToolButton>

#include <sys/resource.h>

#include "app/count_field.h"
#include "app/main_window.h"
#include "app/parameter_dialog.h"
#include "app/startup.h"
#include "app/text_panel.h"
#include "bench_text.h"
#include "ciphers/commands.h"
#include "support/scripted_dialogs.h"

namespace {

using Clock = QElapsedTimer;

long PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The resident set now, from /proc (Linux); -1 where that cannot be read.
long CurrentRssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
    }
    return -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs `setup` untimed and `op` timed, `reps` times; the median in ms.
double TimeMs(int reps, const std::function<void()>& setup, const std::function<void()>& op) {
    std::vector<double> times;
    for (int i = 0; i < reps; ++i) {
        setup();
        Clock clock;
        clock.start();
        op();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

struct TwoTimes {
    double shown;  // until the panel is painted; the rest lays out in the background
    double full;   // until the whole text is laid out as well
};

// Like TimeMs; `op` reports when the panel is painted by calling `shown()`.
TwoTimes TimeShownAndFull(int reps, const std::function<void()>& setup,
                          const std::function<void(const std::function<void()>& shown)>& op) {
    std::vector<double> shownTimes;
    std::vector<double> fullTimes;
    for (int i = 0; i < reps; ++i) {
        setup();
        Clock clock;
        clock.start();
        op([&] { shownTimes.push_back(double(clock.nsecsElapsed()) / 1e6); });
        fullTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return {Median(shownTimes), Median(fullTimes)};
}

// Lays the whole document out (as the scroll bar needs it) and paints what
// shows, so a figure includes everything the user waits for.
void Settle(QTextEdit& panel) {
    QTextDocument& document = *panel.document();
    document.documentLayout()->blockBoundingRect(document.lastBlock());
    QCoreApplication::processEvents();
    panel.viewport()->repaint();
}

void PressKey(QWidget& widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

// Types one character into the middle of `edit`, which `fill` gives its
// text first (untimed); ms until the panel is painted again.
double TypeInTheMiddleMs(int reps, QTextEdit& edit, const std::function<void()>& fill) {
    return TimeMs(
        reps,
        [&] {
            fill();
            QTextCursor cursor(edit.document());
            cursor.setPosition(edit.document()->characterCount() / 2);
            edit.setTextCursor(cursor);
            edit.setFocus();
        },
        [&] {
            PressKey(edit, Qt::Key_A, QStringLiteral("a"));
            edit.viewport()->repaint();
        });
}

// Every dialog of the window answered: the parameter dialog with "OK",
// `count` and the box ticked; one file for open and save; printing into a
// PDF file; the fonts alternating between 13 and 15 pixels; a pale yellow.
struct BenchDialogs {
    int count = 3;
    sifry::test::ScriptedDialogs dialogs;

    BenchDialogs(const QString& file, const QString& pdf) {
        dialogs.modalAnswer = [this](QDialog&) {
            parameterDialog->countField->setValue(count);
            parameterDialog->skipBlanksBox->setChecked(true);
            parameterDialog->keyField->setText(QStringLiteral("KLIC"));  // the keyed ciphers need one
            parameterDialog->pressOk();
        };
        dialogs.fileAnswer = file;
        dialogs.printAnswer = sifry::test::ScriptedDialogs::PrintAnswer{1, pdf};
        dialogs.fontAnswer = [](const QFont& initial) -> std::optional<QFont> {
            QFont font = initial;
            font.setPixelSize(font.pixelSize() == 15 ? 13 : 15);
            return font;
        };
        dialogs.colorAnswer = QColor(250, 240, 200);
    }
    int shownMessages() const { return static_cast<int>(dialogs.messages.size() + dialogs.errors.size()); }
};

// A menu item or a button of the window, by its object name, as a person uses it.
void Trigger(const char* name) {
    if (auto* action = mainWindow->findChild<QAction*>(QString::fromLatin1(name))) {
        action->trigger();
        return;
    }
    if (auto* button = mainWindow->findChild<QToolButton*>(QString::fromLatin1(name))) {
        button->click();
        return;
    }
    qFatal("no menu item or button %s", name);
}

// The cipher command's menu item.
void TriggerCommand(const sifry::CipherCommand& command) {
    Trigger(CipherActionName(command.cliName).toUtf8().constData());
}

// The count each command gets from the dialog.
int CountFor(const sifry::CipherCommand& command) {
    const std::string_view name = command.cliName;
    if (name == "pad" || name == "skip") return 1;
    if (name == "sets") return 4;
    return 3;
}

// The Morse decoder gets Morse, everything else prose.
bool TakesMorse(const sifry::CipherCommand& command) { return std::string_view(command.cliName) == "unmorse"; }

struct Row {
    std::string group;
    std::string name;
};

class Results {
public:
    void add(const std::string& group, const std::string& name, const std::string& column, double ms) {
        const std::string key = group + "\t" + name;
        if (!values_.count(key)) order_.push_back({group, name});
        // SIFRY_BENCH_RSS=1: the resident set after each figure, to find what holds memory.
        if (qEnvironmentVariableIsSet("SIFRY_BENCH_RSS")) {
            std::fprintf(stderr, "rss %5ld MB, peak %5ld MB after %s / %s\n", CurrentRssMb(), PeakRssMb(),
                         group.c_str(), name.c_str());
        }
        values_[key][column] = ms;
    }
    // "ROW\tgroup\tname\tcolumn\tms" lines, as a child prints them.
    void print() const {
        for (const Row& row : order_) {
            for (const auto& [column, ms] : values_.at(row.group + "\t" + row.name)) {
                std::printf("ROW\t%s\t%s\t%s\t%.1f\n", row.group.c_str(), row.name.c_str(), column.c_str(), ms);
            }
        }
    }
    void parse(const QByteArray& output) {
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() == 5 && f[0] == "ROW")
                add(f[1].toStdString(), f[2].toStdString(), f[3].toStdString(), f[4].toDouble());
        }
    }
    void table(const std::vector<std::string>& columns) const {
        std::printf("%-12s %-38s", "group", "operation");
        for (const std::string& c : columns) std::printf(" %11s", c.c_str());
        std::printf("\n");
        for (const Row& row : order_) {
            const auto& values = values_.at(row.group + "\t" + row.name);
            std::printf("%-12s %-38s", row.group.c_str(), row.name.c_str());
            for (const std::string& c : columns) {
                const auto it = values.find(c);
                if (it == values.end())
                    std::printf(" %11s", "-");
                else
                    std::printf(" %11.1f", it->second);
            }
            std::printf("\n");
        }
    }

private:
    std::vector<Row> order_;
    std::map<std::string, std::map<std::string, double>> values_;
};

struct Variant {
    const char* name;
    sifry::Text prose;  // input of every command but "Morse -> Latin"
    sifry::Text morse;  // its input
};

std::vector<Variant> Variants(std::size_t size) {
    return {{"prose", benchtext::Prose(size, true), benchtext::MorseOf(benchtext::Prose(size, true), size)},
            {"line", benchtext::Prose(size, false), benchtext::MorseOf(benchtext::Prose(size, false), size)}};
}

// --- the real window ---------------------------------------------------------

struct Tool {
    const char* name;  // the figure's name
    const char* button;
    TextPanel* panel;  // the panel it works on, which gets the text first
};

std::vector<Tool> Tools(TextPanel* in, TextPanel* out) {
    return {
        {"output->input", "tool-output-move-to-input", out},
        {"output upper", "tool-output-upper", out},
        {"output lower", "tool-output-lower", out},
        {"input upper", "tool-input-upper", in},
        {"input lower", "tool-input-lower", in},
        {"input clear", "tool-input-clear", in},
        {"output clear", "tool-output-clear", out},
        {"input strip blanks", "tool-input-strip-blanks", in},
        {"output strip blanks", "tool-output-strip-blanks", out},
        {"input fold", "tool-input-fold", in},
        {"output fold", "tool-output-fold", out},
    };
}

// --only TEXT: run just the figures whose "group name" contains TEXT (to
// look at one operation closely, e.g. under a profiler).
QString onlyFilter;
bool Wanted(const std::string& group, const std::string& name) {
    return onlyFilter.isEmpty() || QString::fromStdString(group + " " + name).contains(onlyFilter);
}

// The main window shown as the program shows it, its dialogs answered.
void ShowWindow(BenchDialogs& answers) {
    CreateWindows();
    mainWindow->setDialogs(&answers.dialogs);
    mainWindow->seedRandom(1);
    mainWindow->show();
    QCoreApplication::processEvents();
}

void RunWindow(std::size_t size, const std::string& column, int reps, Results& results) {
    QTemporaryDir dir;
    BenchDialogs answers(dir.filePath("vstup.rtf"), dir.filePath("tisk.pdf"));
    ShowWindow(answers);
    TextPanel& in = *mainWindow->inputPanel();
    TextPanel& out = *mainWindow->outputPanel();

    auto put = [](TextPanel& panel, const sifry::Text& text) {
        panel.SetText(text);
        Settle(panel);
    };

    for (const Variant& variant : Variants(size)) {
        const std::string v = variant.name;
        for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
            if (!Wanted("command/" + v, command.cliName)) continue;
            const sifry::Text& input = TakesMorse(command) ? variant.morse : variant.prose;
            const TwoTimes t = TimeShownAndFull(
                reps,
                [&] {
                    put(in, input);
                    out.Clear();
                    Settle(out);
                    answers.count = CountFor(command);
                },
                [&](const std::function<void()>& shown) {
                    TriggerCommand(command);
                    out.viewport()->repaint();
                    shown();
                    Settle(out);
                });
            results.add("command/" + v, command.cliName, column, t.full);
            results.add("command/" + v, command.cliName, column + " shown", t.shown);
        }

        const std::vector<Tool> tools = Tools(&in, &out);
        for (const Tool& tool : tools) {
            if (!Wanted("tool/" + v, tool.name)) continue;
            const TwoTimes t = TimeShownAndFull(
                reps, [&] { put(*tool.panel, variant.prose); },
                [&](const std::function<void()>& shown) {
                    Trigger(tool.button);
                    in.viewport()->repaint();
                    out.viewport()->repaint();
                    shown();
                    Settle(in);
                    Settle(out);
                });
            results.add("tool/" + v, tool.name, column, t.full);
            results.add("tool/" + v, tool.name, column + " shown", t.shown);
        }

        // The panel and document figures, each only where --only asks for it.
        auto figure = [&](const std::string& group, const std::string& name, const std::function<double()>& measure) {
            if (Wanted(group, name)) results.add(group, name, column, measure());
        };

        // Panel operations on the output panel.
        const sifry::Text& text = variant.prose;
        const sifry::Text half = text.substr(0, text.size() / 2);
        figure("panel/" + v, "read Text", [&] {
            return TimeMs(
                reps, [&] { put(out, text); },
                [&] {
                    volatile auto n = out.Text().size();
                    (void)n;
                });
        });
        if (Wanted("panel/" + v, "Text :=")) {
            const TwoTimes set = TimeShownAndFull(
                reps, [&] { put(out, half); },
                [&](const std::function<void()>& shown) {
                    out.SetText(text);
                    out.viewport()->repaint();
                    shown();
                    Settle(out);
                });
            results.add("panel/" + v, "Text :=", column, set.full);
            results.add("panel/" + v, "Text :=", column + " shown", set.shown);
        }

        // After the panel shows, the rest of the layout runs in steps from
        // the event loop: how long the longest step keeps the window busy.
        figure("panel/" + v, "Text := then longest event-loop stall", [&] {
            std::vector<double> stalls;
            for (int i = 0; i < reps; ++i) {
                put(out, half);
                out.SetText(text);
                out.viewport()->repaint();
                double longest = 0;
                Clock total;
                total.start();
                while (out.document()->lastBlock().layout()->lineCount() == 0 && total.elapsed() < 120000) {
                    Clock step;
                    step.start();
                    QCoreApplication::processEvents();
                    longest = std::max(longest, double(step.nsecsElapsed()) / 1e6);
                }
                stalls.push_back(longest);
            }
            return Median(stalls);
        });
        figure("panel/" + v, "append (half to half)", [&] {
            return TimeMs(
                reps, [&] { put(out, half); },
                [&] {
                    out.Append(half);
                    Settle(out);
                });
        });
        figure("panel/" + v, "Clear", [&] {
            return TimeMs(
                reps, [&] { put(out, text); },
                [&] {
                    out.Clear();
                    Settle(out);
                });
        });
        figure("panel/" + v, "Lines.Add", [&] {
            return TimeMs(
                reps, [&] { put(out, text); },
                [&] {
                    out.LinesAdd("konec");
                    Settle(out);
                });
        });
        figure("panel/" + v, "Lines[i] := (middle line)", [&] {
            return TimeMs(
                reps, [&] { put(out, text); },
                [&] {
                    out.SetLine(static_cast<std::size_t>(std::count(half.begin(), half.end(), '\n')), "novy radek");
                    Settle(out);
                });
        });

        // Typing and scrolling in a fresh panel, laid out only as far as shown.
        figure("panel/" + v, "type one character (middle)",
               [&] { return TypeInTheMiddleMs(reps, out, [&] { put(out, text); }); });
        figure("panel/" + v, "scroll to end (fresh panel)", [&] {
            return TimeMs(
                reps,
                [&] {
                    out.SetText(text);
                    out.viewport()->repaint();
                },
                [&] {
                    out.moveCursor(QTextCursor::End);
                    out.ensureCursorVisible();
                    out.viewport()->repaint();
                });
        });

        // Document commands on the input panel, through their menu handlers.
        put(in, text);
        figure("document/" + v, "save RTF", [&] {
            return TimeMs(
                reps, [] {}, [&] { Trigger("save-input"); });
        });
        figure("document/" + v, "open RTF", [&] {
            return TimeMs(
                reps,
                [&] {
                    in.Clear();
                    Settle(in);
                },
                [&] {
                    Trigger("open-input");
                    Settle(in);
                });
        });
        figure("document/" + v, "undo (typed character)", [&] {
            return TimeMs(
                reps,
                [&] {
                    put(in, text);
                    in.setFocus();
                    in.moveCursor(QTextCursor::End);
                    PressKey(in, Qt::Key_B, QStringLiteral("b"));
                },
                [&] {
                    Trigger("undo-input");
                    Settle(in);
                });
        });
        figure("document/" + v, "copy all + paste into output", [&] {
            return TimeMs(
                reps,
                [&] {
                    put(in, text);
                    out.Clear();
                    Settle(out);
                },
                [&] {
                    Trigger("select-all-input");
                    Trigger("copy-input");
                    Trigger("paste-output");
                    Settle(out);
                });
        });
        figure("document/" + v, "font", [&] {
            return TimeMs(
                reps, [&] { put(in, text); },
                [&] {
                    Trigger("font-input");
                    Settle(in);
                });
        });
        figure("document/" + v, "colour", [&] {
            return TimeMs(
                reps, [&] { put(in, text); },
                [&] {
                    Trigger("color-input");
                    in.viewport()->repaint();
                });
        });
        if (size <= (1u << 20)) {
            const int printReps = std::min(reps, 3);
            figure("document/" + v, "print (PDF file)", [&] {
                return TimeMs(
                    printReps, [&] { put(in, text); }, [&] { Trigger("print-input"); });
            });
        }
    }
    if (answers.shownMessages()) std::fprintf(stderr, "%d messages or errors were shown\n", answers.shownMessages());
    DestroyWindows();
}

// --- peak memory of one command ---------------------------------------------

// A fresh window with `size` bytes in both panels runs one command or panel
// tool (named as in the tables); prints the peak resident set of the process.
int MemoryChild(QApplication& app, std::size_t size, const std::string& variant, const std::string& name) {
    SetUpApplication(app);
    BenchDialogs answers{QString(), QString()};
    ShowWindow(answers);
    TextPanel& in = *mainWindow->inputPanel();
    TextPanel& out = *mainWindow->outputPanel();
    const bool lines = variant == "prose";
    const sifry::CipherCommand* command = nullptr;
    for (const sifry::CipherCommand& c : sifry::CipherCommands()) {
        if (name == c.cliName) command = &c;
    }
    {
        const sifry::Text prose = benchtext::Prose(size, lines);
        out.SetText(prose);
        if (command && TakesMorse(*command))
            in.SetText(benchtext::MorseOf(prose, size));
        else
            in.SetText(prose);
    }
    Settle(in);
    Settle(out);
    if (command) {
        answers.count = CountFor(*command);
        TriggerCommand(*command);
    } else {
        for (const Tool& tool : Tools(&in, &out)) {
            if (name == tool.name) Trigger(tool.button);
        }
    }
    Settle(in);
    Settle(out);
    std::printf("PEAK\t%s\t%s\t%ld\n", variant.c_str(), name.c_str(), PeakRssMb());
    DestroyWindows();
    return 0;
}

// --- the baseline: a stock wrapped QTextEdit ---------------------------------

QString PanelString(const sifry::Text& bytes) {
    QString text = benchtext::ToQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void RunBaseline(std::size_t size, const std::string& column, int reps, Results& results) {
    QTextEdit edit;
    QFont font = TextPanel::PanelFont();
    font.setStyleStrategy(QFont::PreferDefault);  // stock: shaped as Qt does by default
    edit.setFont(font);
    edit.resize(561, 201);
    edit.show();
    QCoreApplication::processEvents();
    sifry::LetterRandom random(1);
    for (const Variant& variant : Variants(size)) {
        const std::string v = variant.name;
        for (const sifry::CipherCommand& command : sifry::CipherCommands()) {
            sifry::CommandParams params;
            params.count = CountFor(command);
            params.random = &random;
            const sifry::Text& input = TakesMorse(command) ? variant.morse : variant.prose;
            sifry::PanelModel model;
            sifry::Deliver(sifry::RunCommand(command, input, params), model);
            const QString shown = PanelString(model.text());
            const double ms = TimeMs(
                reps,
                [&] {
                    edit.clear();
                    Settle(edit);
                },
                [&] {
                    edit.setPlainText(shown);
                    Settle(edit);
                });
            results.add("command/" + v, command.cliName, column, ms);
        }
        const QString text = PanelString(variant.prose);
        results.add("panel/" + v, "Text :=", column,
                    TimeMs(
                        reps,
                        [&] {
                            edit.clear();
                            Settle(edit);
                        },
                        [&] {
                            edit.setPlainText(text);
                            Settle(edit);
                        }));
        results.add("panel/" + v, "type one character (middle)", column,
                    TypeInTheMiddleMs(reps, edit, [&] { edit.setPlainText(text); }));
    }
}

// --- start-up -----------------------------------------------------------------

// A child that starts the window as the program does and exits after the
// first paint; the parent times the whole process.
int StartupChild(QApplication& app) {
    SetUpApplication(app);
    CreateWindows();
    mainWindow->show();
    QCoreApplication::processEvents();
    mainWindow->repaint();
    DestroyWindows();
    return 0;
}

std::size_t ParseSize(const QString& s) {
    const QString u = s.toUpper();
    if (u.endsWith('K')) return std::size_t(u.chopped(1).toULongLong()) << 10;
    if (u.endsWith('M')) return std::size_t(u.chopped(1).toULongLong()) << 20;
    return std::size_t(u.toULongLong());
}

QString SizeName(std::size_t size) {
    if (size >= (1u << 20) && size % (1u << 20) == 0) return QString::number(size >> 20) + "M";
    return QString::number(size >> 10) + "K";
}

QByteArray RunChild(const QStringList& args) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
    return child.readAllStandardOutput();
}

// Peak memory of every command and panel tool at `size`, each in a fresh
// process (four at a time): the figure a user sees, free of what the other
// figures leave behind in one long run. Prints a table.
void MemoryTable(const QString& size) {
    std::vector<std::string> names;
    for (const sifry::CipherCommand& c : sifry::CipherCommands()) names.push_back(c.cliName);
    for (const Tool& tool : Tools(nullptr, nullptr)) names.push_back(tool.name);
    const char* variants[] = {"prose", "line"};
    std::map<std::string, std::map<std::string, QByteArray>> peaks;
    std::vector<std::pair<QProcess*, std::pair<std::string, std::string>>> running;
    auto reap = [&](std::size_t keep) {
        while (running.size() > keep) {
            auto [child, key] = running.front();
            running.erase(running.begin());
            child->waitForFinished(-1);
            for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = line.split('\t');
                if (f.size() == 4 && f[0] == "PEAK") peaks[key.second][key.first] = f[3];
            }
            delete child;
        }
    };
    std::fprintf(stderr, "peak memory, %s ...\n", qPrintable(size));
    for (const std::string& name : names) {
        for (const char* variant : variants) {
            auto* child = new QProcess;
            child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child->start(QCoreApplication::applicationFilePath(),
                         {"--memory-child", size, variant, QString::fromStdString(name)});
            running.push_back({child, {variant, name}});
            reap(3);
        }
    }
    reap(0);
    std::printf("\nPeak memory (ru_maxrss, MB) of a fresh window with %s in both panels after one command:\n",
                qPrintable(size));
    std::printf("%-38s %8s %8s\n", "operation", "prose", "line");
    for (const std::string& name : names) {
        std::printf("%-38s %8s %8s\n", name.c_str(), peaks[name]["prose"].constData(), peaks[name]["line"].constData());
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    if (args.value(0) == "--startup-child") return StartupChild(app);
    if (args.value(0) == "--memory-child") {
        return MemoryChild(app, ParseSize(args.value(1)), args.value(2).toStdString(), args.value(3).toStdString());
    }
    if (args.value(0) == "--child" || args.value(0) == "--baseline-child") {
        const std::size_t size = ParseSize(args.value(1));
        const int reps = args.value(2).toInt();
        Results results;
        const std::string column = (args.value(0) == "--child" ? "" : "stock ") + SizeName(size).toStdString();
        if (args.value(3) == "--only") onlyFilter = args.value(4);
        SetUpApplication(app);  // as the program starts
        if (args.value(0) == "--child")
            RunWindow(size, column, reps, results);
        else
            RunBaseline(size, column, reps, results);
        results.print();
        std::printf("RSS\t%s\t%ld\n", column.c_str(), PeakRssMb());
        return 0;
    }

    QStringList sizes = {"64K", "1M", "8M"};
    int reps = 0;
    bool baseline = true;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--memory" && i + 1 < args.size()) {
            MemoryTable(args[i + 1]);
            return 0;
        }
        if (args[i] == "--sizes" && i + 1 < args.size())
            sizes = args[++i].split(',');
        else if (args[i] == "--reps" && i + 1 < args.size())
            reps = args[++i].toInt();
        else if (args[i] == "--no-baseline")
            baseline = false;
    }

    Results results;
    std::vector<std::string> columns;
    std::vector<std::string> memory;
    auto collect = [&](const QByteArray& output) {
        results.parse(output);
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() == 3 && f[0] == "RSS")
                memory.push_back(f[1].toStdString() + ": " + f[2].toStdString() + " MB");
        }
    };
    for (const QString& s : sizes) {
        const std::size_t size = ParseSize(s);
        const int n = reps > 0 ? reps : (size > (4u << 20) ? 3 : 5);
        std::fprintf(stderr, "window, %s ...\n", qPrintable(SizeName(size)));
        collect(RunChild({"--child", SizeName(size), QString::number(n)}));
        columns.push_back(SizeName(size).toStdString());
    }
    for (const QString& s : sizes) columns.push_back(SizeName(ParseSize(s)).toStdString() + " shown");
    if (baseline) {
        // A stock wrapped QTextEdit needs time that grows with the square of a
        // line's length, so it only runs at the two smallest sizes.
        for (const char* s : {"64K", "256K"}) {
            std::fprintf(stderr, "stock QTextEdit, %s ...\n", s);
            collect(RunChild({"--baseline-child", s, QString::number(std::string(s) == "64K" ? 3 : 1)}));
            columns.push_back(std::string("stock ") + s);
        }
    }

    std::vector<double> startup;
    for (int i = 0; i < 7; ++i) {
        Clock clock;
        clock.start();
        RunChild({"--startup-child"});
        startup.push_back(double(clock.nsecsElapsed()) / 1e6);
    }

    std::printf("Median milliseconds from the trigger until the panel is laid out in full and painted;\n");
    std::printf("\"shown\": until the panel is painted, the rest of the layout then runs in the background.\n");
    std::printf("Offscreen, %d-core machine; \"stock\" = a wrapped QTextEdit given the same text by setPlainText\n",
                QThread::idealThreadCount());
    std::printf("(the baseline, run only at 64K and 256K: its time grows with the square of a line's length).\n\n");
    results.table(columns);
    std::printf("\nPeak memory (ru_maxrss) of each run:");
    for (const std::string& m : memory) std::printf("  %s;", m.c_str());
    std::printf("\nStart-up, process start to the window painted, median of 7: %.1f ms\n", Median(startup));
    MemoryTable(sizes.last());
    return 0;
}
