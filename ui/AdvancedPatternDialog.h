#pragma once

#include "engine/RunOptions.h"
#include "ui/DialogLayout.h"

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quarvel {

class ByteTextEdit;
class FlagCheckBox;
struct MorphSettings;

// What the advanced pattern dialog edits: copies of the main dialog's
// fields, handed back only on "OK".
struct AdvancedPatternFields
{
    std::string RepPattern;
    std::string Pattern;
    std::int32_t Prepend = 0;
    std::int32_t Replace = 0;
    std::int32_t Append = 0;
    std::int32_t PatternCase = 0;
    std::int32_t PrependAppendMode = 0; // 0 = multi-line search and replace, 1 = prepend/append
    std::vector<ReplaceRule> MoreRules; // the rules after Pattern/RepPattern, in order
};

// "Advanced Pattern Match": edits the search and replacement texts over
// several lines, or the text to add to every file's beginning or end
// (prepend/append mode). In multi-line mode a list holds the rules applied
// in order, the pattern and replacement being the first: the two text
// fields edit the rule chosen in it, and rules can be added, removed and
// moved up and down. The fields go into the controls when the dialog is
// first shown; "OK" reads them back, "Cancel", Esc and the close box read
// nothing.
class AdvancedPatternDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AdvancedPatternDialog(QWidget* parent = nullptr);

    AdvancedPatternFields& fields() { return m_fields; }
    const AdvancedPatternFields& fields() const { return m_fields; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void initialise();
    void readControls();
    void writeControls();
    void updateAdvancedMode();
    void updateReplaceField();
    void storeEditedRule();
    void showRule(int row);
    void fillRuleList();
    void addRule();
    void removeRule();
    void moveRule(int by);
    void updateRuleButtons();

    AdvancedPatternFields m_fields;
    DialogLayout m_layout;
    QRadioButton* m_multiLine = nullptr;     // 1032
    QRadioButton* m_prependAppend = nullptr; // 1033
    QLabel* m_searchLabel = nullptr;
    ByteTextEdit* m_pattern = nullptr;     // 1029
    FlagCheckBox* m_patternCase = nullptr; // 1017
    QFrame* m_rule = nullptr;
    FlagCheckBox* m_replace = nullptr;    // 1011
    ByteTextEdit* m_repPattern = nullptr; // 1030
    FlagCheckBox* m_prepend = nullptr;    // 1034
    FlagCheckBox* m_append = nullptr;     // 1035
    QLabel* m_rulesLabel = nullptr;
    QListWidget* m_rules = nullptr;
    QPushButton* m_addRule = nullptr;
    QPushButton* m_removeRule = nullptr;
    QPushButton* m_ruleUp = nullptr;
    QPushButton* m_ruleDown = nullptr;
    QPushButton* m_ok = nullptr;     // 1
    QPushButton* m_cancel = nullptr; // 2
    bool m_initialised = false;
    std::vector<ReplaceRule> m_ruleTexts; // every rule, the first one the pattern's
    int m_editedRule = 0;                 // the rule the text fields show
    bool m_showingRule = false;           // the text fields are being given a rule
};

// The main dialog's "Advanced" button, between its own ReadControls and
// WriteControls: shows the dialog over `parent` with the copies of
// `settings`, and on "OK" copies the results back (clearing Replace in
// prepend/append mode) and sets SearchMode to file-data mode. Returns
// whether the dialog was accepted; on any other end nothing changes.
bool exchangeAdvancedPattern(MorphSettings& settings, QWidget* parent);

// The two halves of that exchange.
AdvancedPatternFields advancedFieldsFrom(const MorphSettings& settings);
void applyAdvancedFields(const AdvancedPatternFields& fields, MorphSettings& settings);

} // namespace quarvel
