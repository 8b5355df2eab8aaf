// Running a command into a panel as every front end does: found by its
// sifry-cli name, a decoder's refusal from one place, the bytes a command
// writes, a decoder's failure naming its place with the output panel kept.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ciphers/commands.h"
#include "ciphers/panel_model.h"
#include "frontend/panel_command.h"

using namespace sifry::frontend;

namespace {

// Checks the layer that finds a command by name and runs it. A PanelCommand is a variant of a
// cipher run, a decoder run or a tool run, and the tests send each kind through both CommandBytes,
// which returns the text, and RunIntoPanel, which puts it into a PanelModel. They also hold the
// lookup and the decoder refusals against the full command tables, so a new table row is covered
// without a new test.
sifry::CommandParams Params(int count) {
    sifry::CommandParams params;
    params.count = count;
    return params;
}

TEST(PanelCommand, EveryRowAndToolIsFoundByItsName) {
    for (const sifry::CipherCommand& row : sifry::CipherCommands()) {
        const std::optional<PanelCommand> found = FindPanelCommand(row.cliName);
        ASSERT_TRUE(found) << row.cliName;
        ASSERT_TRUE(std::holds_alternative<CipherRun>(*found)) << row.cliName;
        // Compares addresses, not contents: the result must point at the table's own row. The loop
        // therefore has to take rows by reference, since a copy would have another address.
        EXPECT_EQ(std::get<CipherRun>(*found).row, &row);
        EXPECT_EQ(WorksBytewise(*found), row.bytewise) << row.cliName;
    }
    for (const sifry::PanelToolInfo& tool : sifry::PanelTools()) {
        const std::optional<PanelCommand> found = FindPanelCommand(tool.cliName);
        ASSERT_TRUE(found) << tool.cliName;
        ASSERT_TRUE(std::holds_alternative<PanelToolRun>(*found)) << tool.cliName;
        EXPECT_EQ(std::get<PanelToolRun>(*found).tool, &tool);
        // Cipher rows carry their own bytewise flag, but every tool must count as bytewise.
        EXPECT_TRUE(WorksBytewise(*found)) << tool.cliName;
    }
    EXPECT_FALSE(FindPanelCommand("rot13"));
    EXPECT_FALSE(FindPanelCommand("decode"));
    EXPECT_FALSE(FindPanelCommand(""));
}

TEST(PanelCommand, EveryCipherHasADecoderOrSaysWhyNot) {
    for (const sifry::CipherCommand& row : sifry::CipherCommands()) {
        const std::optional<std::string> refusal = DecodeRefusal(row);
        // A refusal must exist exactly when the row has no decoder. It uses the row's own text if
        // there is one, and otherwise must still say something.
        EXPECT_EQ(refusal.has_value(), row.decode == nullptr) << row.cliName;
        if (!refusal) continue;
        EXPECT_FALSE(refusal->empty()) << row.cliName;
        if (row.decodeRefusal != nullptr) {
            EXPECT_EQ(*refusal, row.decodeRefusal) << row.cliName;
        }
    }
}

TEST(PanelCommand, BytesAndPanelAgreeForEveryKind) {
    struct Case {
        const char* what;
        PanelCommand command;
        sifry::Text input;
        int count;
        sifry::Text bytes;  // what the command writes
        sifry::Text panel;  // the output panel's text after it
    };
    // With count 3 the cipher turns Ahoj into DKRM, and the decoder turns that into AHOJ, so the
    // original case does not come back. The columns row shows that CR LF line ends reach both the
    // bytes and the panel unchanged.
    const Case cases[] = {
        {"cipher", CipherRun{sifry::FindCommandByCliName("shift")}, "Ahoj", 3, "DKRM", "DKRM"},
        {"lines", CipherRun{sifry::FindCommandByCliName("columns")}, "ABCD", 1, "AC\r\nBD\r\n", "AC\r\nBD\r\n"},
        {"decoder", DecoderRun{sifry::FindCommandByCliName("shift")}, "DKRM", 3, "AHOJ", "AHOJ"},
        {"tool", PanelToolRun{sifry::FindPanelToolByCliName("upper")}, "ab\0cd", 1, "AB", "AB"},
    };
    for (const Case& c : cases) {
        const sifry::Outcome<sifry::Text> bytes = CommandBytes(c.command, c.input, Params(c.count));
        ASSERT_TRUE(bytes) << c.what;
        EXPECT_EQ(bytes.value(), c.bytes) << c.what;
        // A fresh panel for each case, so text left by an earlier one cannot hide a command that
        // wrote nothing.
        sifry::PanelModel output;
        ASSERT_TRUE(RunIntoPanel(c.command, c.input, Params(c.count), output)) << c.what;
        EXPECT_EQ(output.text(), c.panel) << c.what;
    }
}

TEST(PanelCommand, ADecoderFailureNamesItsPlaceAndKeepsThePanel) {
    const PanelCommand decoder = DecoderRun{sifry::FindCommandByCliName("neighbours")};
    const sifry::Text input = "ZB\r\nZB ZBAD";
    // CR LF counts as one line end, so the second line is "ZB ZBAD" and its sixth column is the A.
    // Only this prefix is compared; the rest of the message is the decoder's own wording.
    const std::string expected = "line 2, column 6: ";

    const sifry::Outcome<sifry::Text> bytes = CommandBytes(decoder, input, Params(1));
    ASSERT_FALSE(bytes);
    EXPECT_TRUE(bytes.failure().reason.starts_with(expected)) << bytes.failure().reason;

    sifry::PanelModel output;
    output.SetText("kept");
    const sifry::Status run = RunIntoPanel(decoder, input, Params(1), output);
    ASSERT_FALSE(run);
    // Both ways of running the command must report the same message, and the panel keeps its
    // earlier text because the failed run writes nothing to it.
    EXPECT_EQ(run.failure().reason, bytes.failure().reason);
    EXPECT_EQ(output.text(), "kept");
}

TEST(PanelCommand, DecodeErrorNamesLineAndColumnWhereThereIsOne) {
    EXPECT_EQ(DecodeError("ab\r\ncd", sifry::Failure{"bad", 5}), "line 2, column 2: bad");
    EXPECT_EQ(DecodeError("ab", sifry::Failure{"bad", std::nullopt}), "bad");
}

}  // namespace
