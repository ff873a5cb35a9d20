#pragma once
// The page "Names" of the options dialog: target directory and transportation, name
// conflicts, enumeration, the name and extension patterns with their method, the character
// case and the date code's format. Its enabling rules disable the controls that a setting
// makes meaningless; a disabled control keeps its value and is stored like any other.
#include <QWidget>
#include <string>

#include "options/options_record.h"
#include "options/pattern_check.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace brx::ui {

class ChoiceGroup;
class NumberField;
class TargetDirectory;

class NamesPage : public QWidget {
    Q_OBJECT
public:
    explicit NamesPage(QWidget* parent = nullptr);

    // Every control from set (the directory only when Path is not empty), then the enabling
    // rules.
    void Load(const OptionsSet& set);
    // Names, flags, numbers, directory and date format into set; search flags, AddFiles,
    // Filters, EditChoice and the head's other fields keep their values.
    void StoreInto(OptionsSet& set) const;
    // The same without the directory: what composing the names reads.
    void StoreNamingInto(OptionsSet& set) const;
    // The method and wildcard setting the patterns are checked against, as the controls say.
    PatternSyntax Syntax() const;
    std::string NameText() const;
    std::string ExtText() const;
    std::string DateText() const;

    // The enabling rules, in the order the load applies them.
    void MethodRule();
    void ChangeNameRule();
    void ChangeExtRule();
    void DisregardExtRule();
    void ChangeCaseRule();
    void EnumerateRule();
    void TransportRule();
    void ApplyEnablingRules();


    QLabel* TargetLabel;
    TargetDirectory* Target;
    ChoiceGroup* Transport;
    ChoiceGroup* OnConflict;
    QLabel* StartLabel;
    NumberField* Start;
    QLabel* StepLabel;
    NumberField* Step;
    QLabel* DigitsLabel;
    NumberField* Digits;
    QLabel* NameLabel;
    QLineEdit* NameEdit;
    QLabel* ExtLabel;
    QLineEdit* ExtEdit;
    ChoiceGroup* Method;
    QCheckBox* ChangeName;
    QCheckBox* ChangeExt;
    QCheckBox* ChangeCase;
    ChoiceGroup* CharacterCase;
    QCheckBox* Enumerate;
    QCheckBox* Wildcards;
    QCheckBox* DisregardExt;
    QCheckBox* NumberPerFolder;  // "Number each folder from the start"
    QCheckBox* UnicodeCase;      // "Change the case of letters beyond A-Z"
    ChoiceGroup* DateSource;
    QLineEdit* DateEdit;

signals:
    // A field that composing the names reads has changed (typed, ticked or chosen).
    void Changed();

private:
    std::string loadedName_, loadedExt_, loadedDate_;
};

}  // namespace brx::ui
