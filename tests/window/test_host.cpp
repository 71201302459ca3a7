// The host and the shared adapters over a toolkit that logs every primitive:
// the contract of the controls as each toolkit gets it, whether the toolkit
// reports a text change from inside the write (Qt, Win32) or not at all.

#include "fake_services.h"
#include "window/host.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace maillor;
using enum ControlId;

namespace {

// The two classes need each other: a control writes into the toolkit's log, and the toolkit
// creates the controls. The control's methods that use the toolkit are therefore defined after
// both.
class LoggingToolkit;

// One control: logs each primitive as "name op value".
class LoggedControl final : public Primitive {
  public:
    // Text and tick start from the design without a log entry or an event, so anything in the log
    // was written later by the host. The three references must outlive the control.
    LoggedControl(const ControlDesign& design, ToolkitEvents& events, LoggingToolkit& toolkit)
        : design_(design), events_(events), toolkit_(toolkit), text_(design.caption),
          checked_(design.checked) {}

    void setText(const std::string& text) override;
    std::string text() const override { return text_; }
    // Logged but not stored, as are the visibility, colours and place. The states the form reads
    // back must therefore be kept by the host.
    void setEnabled(bool on) override { log("enabled", on ? "1" : "0"); }
    void setVisible(bool on) override { log("visible", on ? "1" : "0"); }
    void setBackColour(Colour colour) override { log("back", shown(colour)); }
    void setForeColour(Colour colour) override { log("fore", shown(colour)); }
    void place(const Rect& r) override {
        log("place", std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                         std::to_string(r.width) + "," + std::to_string(r.height));
    }
    void raise() override { log("raise", ""); }
    void focus() override { log("focus", ""); }
    // Constant, so nothing in these tests can depend on the toolkit knowing where the focus is.
    bool hasFocus() const override { return false; }
    void selectAll() override { log("selectAll", ""); }
    void setChecked(bool on) override;
    bool checked() const override { return checked_; }

    // What a user does in the toolkit.
    void type(const std::string& text) {
        // Stores the text first, because the handler run by the event reads it back. There is no
        // log entry, as the host wrote nothing, and the event is sent even when the text is the
        // same.
        text_ = text;
        events_.changed(design_.id);
    }
    void tick(bool on) {
        // Changes this control only. The toolkit does not clear the other option of a group, so a
        // test has to do that itself.
        checked_ = on;
        events_.clicked(design_.id);
    }

  private:
    static std::string shown(Colour colour) {
        // A system colour wins over the number, which is then not shown: white gives "16777215", a
        // system colour "system" and its enum value.
        if (colour.system != SystemColour::None)
            return "system" + std::to_string(static_cast<int>(colour.system));
        return std::to_string(colour.rgb);
    }
    void log(const std::string& op, const std::string& value) const;

    const ControlDesign& design_;
    ToolkitEvents& events_;
    LoggingToolkit& toolkit_;
    std::string text_;
    bool checked_;
};

class LoggingToolkit final : public Toolkit {
  public:
    // Whether a text box reports its change from inside setText, and how often.
    int reportsPerWrite = 1;
    // One list for all controls, so the order of steps between different controls can be checked
    // too.
    std::vector<std::string> log;
    std::vector<ControlId> keysAskedFor;
    // Not owned: the host gets the unique_ptr, so these pointers are good only while it keeps its
    // controls.
    std::vector<LoggedControl*> controls;
    std::string title;
    bool closed = false;

    std::unique_ptr<Primitive> make(const ControlDesign& design, ToolkitEvents& events,
                                    bool reportsKeys) override {
        auto made = std::make_unique<LoggedControl>(design, events, *this);
        // Taken before the return below gives the ownership away.
        controls.push_back(made.get());
        if (reportsKeys)
            keysAskedFor.push_back(design.id);
        return made;
    }
    // A mark in the log that parts the building of the controls from what start-up does
    // afterwards.
    void made() override { log.push_back("made"); }
    void setTitle(const std::string& text) override { title = text; }
    void announce(const std::string& words) override { log.push_back("announce " + words); }
    int outerWidthPixels() const override { return 430; }
    int outerHeightPixels() const override { return 418; }
    int dpi() const override { return 96; }
    void closeWindow() override { closed = true; }

    // Uses the enum value as the position in the list, so it relies on the host making the
    // controls in the order of ControlId, beginning at 0.
    LoggedControl& control(ControlId id) { return *controls[static_cast<std::size_t>(id)]; }
};

// Writes "Text3(0) text 44", or without the last part when the value is empty: emptying Text1 logs
// exactly "Text1 text".
void LoggedControl::log(const std::string& op, const std::string& value) const {
    std::string entry = std::string(design_.name);
    if (design_.index >= 0)
        entry += "(" + std::to_string(design_.index) + ")";
    toolkit_.log.push_back(entry + " " + op + (value.empty() ? "" : " " + value));
}

// The text is stored before the change is reported, so a handler that reads it sees the new one.
// Handlers may write to other controls, whose entries then follow this one. Only text boxes
// report.
void LoggedControl::setText(const std::string& text) {
    log("text", text);
    text_ = text;
    if (design_.kind == Kind::TextBox)
        for (int i = 0; i < toolkit_.reportsPerWrite; ++i)
            events_.changed(design_.id);
}

// Sends no click, unlike tick: when the program selects an option, raising the click is left to
// the host.
void LoggedControl::setChecked(bool on) {
    log("checked", on ? "1" : "0");
    checked_ = on;
}

using Log = std::vector<std::string>;

// The host over the logging toolkit, its log emptied after start-up.
struct Hosted {
    // The count is set before the host is built, because start-up already writes texts. Clearing
    // the log last leaves each test with only its own entries.
    explicit Hosted(int reportsPerWrite = 1) {
        toolkit.reportsPerWrite = reportsPerWrite;
        host = std::make_unique<Host>(toolkit, services);
        toolkit.log.clear();
    }
    // The order of these members matters: the host is declared last, so it is destroyed first,
    // while the toolkit it writes to still exists.
    FakeServices services;
    LoggingToolkit toolkit;
    std::unique_ptr<Host> host;
    Form1& form() { return host->form(); }
};

} // namespace

TEST(Host, BuildsEveryRowThenFocusesTheFirstInTabOrder) {
    FakeServices services;
    LoggingToolkit toolkit;
    Host host(toolkit, services);
    // One control for each row of the design table.
    ASSERT_EQ(toolkit.controls.size(), 39u);
    // Only the fields the design gives a KeyDown handler report keys.
    EXPECT_EQ(toolkit.keysAskedFor, (std::vector<ControlId>{Text1, Text2}));
    // The design's colours, then the toolkit's last touches, then the focus,
    // before Form_Load's first step.
    const Log& log = toolkit.log;
    // Gives the position of an entry, or the log's size if there is none. A missing colour entry
    // thus fails the "before made" checks below.
    const auto at = [&log](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) - log.begin();
    };
    EXPECT_LT(at("Label1 back 12648384"), at("made"));
    EXPECT_LT(at("LblflashX fore 255"), at("made"));
    EXPECT_EQ(at("Text1 focus"), at("made") + 1);
    // Position equal to size means the entry is absent: the design has this option selected, so
    // start-up must not write it again.
    EXPECT_EQ(at("Option1(0) checked 1"), static_cast<long>(log.size())) << "already selected";
    EXPECT_EQ(toolkit.title, " Conversion degrés grades MEN               QV v2.1");
}

TEST(Host, ATextChangeIsRaisedOnceInsideTheWriteWhateverTheToolkitReports) {
    struct Row {
        const char* name;
        int reportsPerWrite;
    };
    const Row rows[] = {
        {"reported once from inside the write", 1},
        {"not reported at all", 0},
        {"reported twice", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hosted h(row.reportsPerWrite);
        // Counts the times Text1 was emptied. However often the toolkit reports the write, the
        // handler's effect must show once.
        int seen = 0;
        // Text3(0)'s change handler empties the grads; the mesh code goes
        // with them: both happen inside the write.
        h.form().Label1->setCaption("2031 B");
        h.form().Text3[0]->setText("44");
        EXPECT_EQ(h.form().Text1->text(), "");
        EXPECT_EQ(h.form().Label1->caption(), "");
        for (const std::string& entry : h.toolkit.log)
            seen += entry == "Text1 text" ? 1 : 0;
        EXPECT_EQ(seen, 1);
        // The same text again reaches neither the toolkit nor the form.
        h.toolkit.log.clear();
        // The host has to compare with the text it already has; the toolkit's reports cannot help,
        // since one row sends none.
        h.form().Text3[0]->setText("44");
        EXPECT_EQ(h.toolkit.log, Log{});
    }
}

TEST(Host, TypingRaisesTheChangeAndAnUnchangedTextNone) {
    Hosted h;
    // The user's way in: the text reaches the form through the event, not through a write by the
    // host.
    h.toolkit.control(Text3_0).type("44");
    EXPECT_EQ(h.form().Text3[0]->text(), "44");
    EXPECT_EQ(h.form().Text1->text(), "") << "the change handler ran";
    h.form().Label1->setCaption("2031 B");
    h.toolkit.control(Text3_0).type("44");
    // The label serves as a marker. The change handler would have emptied it, as in the test
    // before, so its survival shows that no handler ran.
    EXPECT_EQ(h.form().Label1->caption(), "2031 B") << "no change, no handler";
}

TEST(Host, OptionGroupSelectsClearsAndClicksOnlyOnAChange) {
    Hosted h;
    // The program selects the typed-mesh option: the other clears, the click
    // enables the mesh entry.
    h.form().Option1[1]->setSelected(true);
    // The order is part of the contract: the new option is set, the other cleared, and only then
    // does the click handler run and enable the mesh entry.
    EXPECT_EQ(h.toolkit.log,
              (Log{"Option1(1) checked 1", "Option1(0) checked 0", "Label10 enabled 1",
                   "Text5 enabled 1", "Check3 enabled 1", "Text5 back 16777215"}));
    EXPECT_TRUE(h.form().Option1[1]->selected());
    EXPECT_FALSE(h.form().Option1[0]->selected());
    // Selecting it again raises nothing.
    h.toolkit.log.clear();
    h.form().Option1[1]->setSelected(true);
    EXPECT_EQ(h.toolkit.log, Log{});
    // The user clicks the selected one: nothing; the other: a click.
    h.toolkit.control(Option1_1).tick(true);
    EXPECT_EQ(h.toolkit.log, Log{});
    // Plays a toolkit that clears the old option itself, with an event of its own. Being turned
    // off must not count as a click on Option1(1).
    h.toolkit.control(Option1_1).tick(false);
    h.toolkit.control(Option1_0).tick(true);
    // The host still writes both ticks, although the controls already show them, and then the
    // handler disables the mesh entry.
    EXPECT_EQ(h.toolkit.log,
              (Log{"Option1(0) checked 1", "Option1(1) checked 0", "Label10 enabled 0",
                   "Text5 enabled 0", "Text5 back system1", "Check3 enabled 0"}));
    EXPECT_TRUE(h.form().Option1[0]->selected());
    EXPECT_FALSE(h.form().Option1[1]->selected());
}

TEST(Host, StatesAndCaptionsReachTheToolkitOnlyWhenTheyChange) {
    Hosted h;
    Form1& f = h.form();
    // This and the next four calls pass the values already in force, the geometry being that of
    // the design, so none of them may reach the toolkit.
    f.Label5->setCaption(f.Label5->caption());
    f.Command1->setEnabled(f.Command1->enabled());
    f.FraFlash->setVisible(false);
    f.FraFlash->setGeometry(5160, 2880, 2175, 495);
    f.LblflashX->setWidth(2775);
    EXPECT_EQ(h.toolkit.log, Log{});

    f.Label5->setCaption("x");
    f.Command1->setEnabled(false);
    f.FraFlash->setVisible(true);
    f.FraFlash->setGeometry(1, 2, 3, 4);
    f.FraFlash->setCaption("FraFlash");
    // Only the width is given; the host fills in the other three from what it knows, so the
    // toolkit gets the whole place 120,360,100,255.
    f.LblflashX->setWidth(100);
    f.FraFlash->bringToFront();
    // Colours go through every time: a toolkit may keep one per state.
    f.LblflashX->setForeColor(Colour::fromNumber(255));
    f.LblflashX->setForeColor(Colour::fromNumber(255));
    EXPECT_EQ(h.toolkit.log, (Log{"Label5 text x", "Command1 enabled 0", "FraFlash visible 1",
                                  "FraFlash place 1,2,3,4", "LblflashX place 120,360,100,255",
                                  "FraFlash raise", "LblflashX fore 255", "LblflashX fore 255"}));
}

TEST(Host, CheckBoxesAreAskedTheirTick) {
    Hosted h;
    EXPECT_TRUE(h.form().Check2->checked());
    // Changes the tick in the toolkit behind the form's back; the form sees it because the host
    // asks the control instead of keeping a copy.
    h.toolkit.control(Check2).tick(false);
    EXPECT_FALSE(h.form().Check2->checked());
    h.form().Check4->setChecked(true);
    EXPECT_EQ(h.toolkit.log, Log{"Check4 checked 1"});
}

TEST(Host, WindowTitleSizeInTwipsAndUnload) {
    Hosted h;
    // Written with its namespace because "using enum" also brings in the enumerator Window, which
    // the bare name would clash with.
    maillor::Window& w = h.form().Me;
    // 430 by 418 pixels at 96 dpi.
    EXPECT_EQ(w.outerWidth(), 6450);
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips: 430 x 15 = 6450 and 418 x 15 =
    // 6270.
    EXPECT_EQ(w.outerHeight(), 6270);
    EXPECT_EQ(w.title(), " Conversion degrés grades MEN               QV v2.1");
    EXPECT_FALSE(h.toolkit.closed);
    // Calls the handler directly; the unload it asks for must come out as closeWindow on the
    // toolkit.
    h.form().Command2_Click();
    EXPECT_TRUE(h.toolkit.closed);
}

TEST(Host, KeysReachTheFormByControl) {
    Hosted h;
    // The caller names the control the key came from, and that decides the handler: key 40 in
    // Text1 moves the focus to Text2, key 38 in Text2 moves it back.
    h.host->keyDown(Text1, 40, 0);
    EXPECT_EQ(h.toolkit.log, Log{"Text2 focus"});
    h.toolkit.log.clear();
    h.host->keyDown(Text2, 38, 1);
    EXPECT_EQ(h.toolkit.log, Log{"Text1 focus"});
}
