#pragma once

#include "ui/DirectoryTree.h"

class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quarvel {

class ByteLineEdit;
class DialogLayout;
class FlagCheckBox;
class HistoryComboBox;

// The controls of the main dialog, in tab order, each with an object name.
struct MorphControls
{
    QLabel* maskLabel;
    HistoryComboBox* mask;
    QLabel* excludeLabel;
    HistoryComboBox* exclude;
    QLabel* patternLabel;
    QPushButton* advanced;
    QLabel* moreRules; // how many rules follow the pattern, when any
    HistoryComboBox* pattern;
    FlagCheckBox* patternCase;
    FlagCheckBox* regex;
    QFrame* rule;
    FlagCheckBox* replace;
    ByteLineEdit* repPattern;
    FlagCheckBox* prepend;
    FlagCheckBox* append;
    QGroupBox* modeGroup;
    QRadioButton* fileName;
    QRadioButton* fileData;
    FlagCheckBox* rename;
    FlagCheckBox* interactive;
    FlagCheckBox* lowerFile;
    QComboBox* lowerFileStyle; // what lowerFile applies: lower, UPPER, Title
    FlagCheckBox* wholeWord;
    FlagCheckBox* lowerExt;
    QComboBox* lowerExtStyle; // what lowerExt applies: lower, UPPER
    FlagCheckBox* ignoreCR;
    FlagCheckBox* unicodeCase;
    FlagCheckBox* recurse;
    FlagCheckBox* crAsSpace;
    FlagCheckBox* includeVcs;
    FlagCheckBox* includeBinary;
    QLabel* renameToLabel;
    ByteLineEdit* renameTo; // file-name mode's name template
    QLabel* renameToHelp;
    QLabel* startLabel;
    DirectoryTree* startTree;
    ByteLineEdit* startDir;
    FlagCheckBox* copy;
    DirectoryTree* outputTree;
    ByteLineEdit* copyDir;
    QPushButton* morphFiles; // 1, the default button
    QPushButton* viewLog;    // 3
    QPushButton* close;      // 2
    QProgressBar* progress;
    QLabel* progressText; // under the bar during a run: files, the file under way
};

// Creates every control as a child of `dialog`, in tab order (the order of
// creation is the focus chain), and enters its rectangle into `layout`.
MorphControls createMorphControls(QDialog* dialog, DialogLayout& layout);

} // namespace quarvel
