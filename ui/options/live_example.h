#pragma once
// The live example below the options dialog's pages: a few entries of the list, old name and
// new name, composed again on every change of a field; a field the check refuses shows the
// check's message in their place at once.
#include <QGroupBox>
#include <vector>

#include "engine/compose/name_example.h"

class QLabel;

namespace brx::ui {

class LiveExample : public QGroupBox {
    Q_OBJECT
public:
    explicit LiveExample(QWidget* parent = nullptr);

    // The entries shown: those at positions (at most kShown of them), else the first ones.
    void SetEntries(const TBrxFiles* files, std::vector<std::size_t> positions);
    // The names the set gives them.
    void Show(const OptionsSet& set);
    // A refused field: its message instead of the names.
    void ShowRefusal(const QString& message);

    static constexpr std::size_t kShown = 3;
    std::vector<QLabel*> OldNames, NewNames;
    QLabel* Message;

private:
    const TBrxFiles* files_ = nullptr;
    ExampleEntries entries_;
};

}  // namespace brx::ui
