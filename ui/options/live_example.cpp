/*
 * Shows how the options would rename up to three files. SetEntries chooses the files once; Show
 * composes their names anew from the set it is given, and ShowRefusal puts a message in place of
 * the new names until the next Show. The list is held by pointer and read on each Show, so it has
 * to stay alive until SetEntries replaces it.
 */
#include "ui/options/live_example.h"

#include <QGridLayout>
#include <QLabel>

#include "ui/widgets/byte_text.h"

namespace brx::ui {

LiveExample::LiveExample(QWidget* parent) : QGroupBox(QStringLiteral("Example"), parent) {
    setToolTip(QStringLiteral("The new names of the first three files of the list (or of the\n"
                              "marked ones), as the fields make them while you type."));
    auto* layout = new QGridLayout(this);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    for (std::size_t i = 0; i < kShown; ++i) {
        const int row = static_cast<int>(i);
        OldNames.push_back(new QLabel(this));
        NewNames.push_back(new QLabel(this));
        // Left to detect the format itself, a label could take a name that looks like HTML for
        // rich text and not show it as written.
        for (QLabel* label : {OldNames.back(), NewNames.back()}) label->setTextFormat(Qt::PlainText);
        layout->addWidget(OldNames.back(), row, 0);
        layout->addWidget(new QLabel(QStringLiteral("\u2192"), this), row, 1);
        layout->addWidget(NewNames.back(), row, 2);
    }
    Message = new QLabel(this);
    Message->setTextFormat(Qt::PlainText);
    Message->setWordWrap(true);
    layout->addWidget(Message, static_cast<int>(kShown), 0, 1, 3);
}

void LiveExample::SetEntries(const TBrxFiles* files, std::vector<std::size_t> positions) {
    files_ = files;
    if (!files) return;
    // Five marked files are cut to the first three; with none marked, a list of two files gives
    // positions 0 and 1.
    if (positions.size() > kShown) positions.resize(kShown);
    if (positions.empty())
        for (std::size_t i = 0; i < kShown && i < files->Count(); ++i) positions.push_back(i);
    entries_ = PickExampleEntries(*files, std::move(positions));
}

void LiveExample::Show(const OptionsSet& set) {
    std::vector<ExampleName> names;
    if (files_) names = ComposeExamples(*files_, entries_, set);
    QString problem;
    for (std::size_t i = 0; i < kShown; ++i) {
        const bool shown = i < names.size();
        OldNames[i]->setVisible(shown);
        NewNames[i]->setVisible(shown);
        if (!shown) continue;
        OldNames[i]->setText(TextOfBytes(names[i].OldName));
        NewNames[i]->setText(TextOfBytes(names[i].NewName));
        // One message line serves all rows, so the first problem found is the one shown.
        if (problem.isEmpty() && !names[i].Problem.empty()) problem = TextOfBytes(names[i].Problem);
    }
    Message->setText(names.empty() ? QStringLiteral("The list has no files to show.") : problem);
}

void LiveExample::ShowRefusal(const QString& message) {
    for (std::size_t i = 0; i < kShown; ++i) NewNames[i]->clear();
    Message->setText(message);
}

}  // namespace brx::ui
