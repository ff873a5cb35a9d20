/*
 * Shows the dialog that collects what to find, what to replace it with and which lines to treat,
 * and turns that into a compiled replacer. The constructor builds the fields and wires the two
 * buttons. Replace runs accept(), which gathers the fields through Request(), compiles them and
 * closes the dialog only if that worked. The replacer then waits in replacer_ until the caller
 * takes it, so the caller reads it and OnlySelectedLines() after exec() has returned Accepted.
 */
#include "ui/edit/find_replace_form.h"

#include <cctype>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/user_interface.h"
#include "ui/help/help_anchor.h"
#include "ui/widgets/enter_default.h"

namespace brx::ui {

namespace {

const char* const kFindHint =
    "The text to find in each line, or with \"Regular expression\"\n"
    "a pattern of PCRE2 (\\d digits, \\w letters, ^ start, $ end,\n"
    "(...) a group, (?<name>...) a named group).";
const char* const kReplaceHint =
    "What each match becomes. With \"Regular expression\": $1, ${1}\n"
    "or \\1 is the text of group 1, ${name} that of a named group,\n"
    "$0 the whole match, $$ a dollar sign and \\\\ a backslash.";

// The field's text as UTF-8, the form in which the request carries both the pattern and the
// replacement.
std::string Bytes(const QLineEdit& field) { return field.text().toUtf8().toStdString(); }

}  // namespace

TFindReplaceForm::TFindReplaceForm(bool hasSelection, UserInterface& messages, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      messages_(messages) {
    setWindowTitle(QStringLiteral("Find and replace"));
    SetHelpAnchor(*this, QStringLiteral("find-replace"));
    FindEdit = new QLineEdit(this);
    ReplaceEdit = new QLineEdit(this);
    FindEdit->setToolTip(QString::fromLatin1(kFindHint));
    ReplaceEdit->setToolTip(QString::fromLatin1(kReplaceHint));
    RegularExpression = new QCheckBox(QStringLiteral("&Regular expression"), this);
    MatchCase = new QCheckBox(QStringLiteral("&Match case"), this);
    EveryMatch = new QCheckBox(QStringLiteral("&Every match"), this);
    MatchCase->setChecked(true);
    MatchCase->setToolTip(QStringLiteral("Clear: letters match in either case, also beyond A-Z."));
    EveryMatch->setToolTip(QStringLiteral("Clear: only the first match of each line is replaced."));
    SelectedLines = new QRadioButton(QStringLiteral("&Selected lines"), this);
    AllLines = new QRadioButton(QStringLiteral("&All lines"), this);
    // Without a selection this choice is greyed out and "All lines" is checked instead, so
    // OnlySelectedLines() then gives false.
    SelectedLines->setEnabled(hasSelection);
    (hasSelection ? SelectedLines : AllLines)->setChecked(true);
    ReplaceButton = new QPushButton(QStringLiteral("Re&place"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    MakeEnterPress(*this, *ReplaceButton);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Find:"), FindEdit);
    fields->addRow(QStringLiteral("Replace &with:"), ReplaceEdit);

    auto* where = new QGroupBox(QStringLiteral("Replace in"), this);
    auto* whereLayout = new QHBoxLayout(where);
    whereLayout->addWidget(SelectedLines);
    whereLayout->addWidget(AllLines);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(RegularExpression);
    layout->addWidget(MatchCase);
    layout->addWidget(EveryMatch);
    layout->addWidget(where);
    layout->addLayout(buttons);

    // Goes to the override here and not to QDialog::accept, so the pattern is compiled before the
    // dialog can close.
    connect(ReplaceButton, &QPushButton::clicked, this, &TFindReplaceForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    FindEdit->setFocus();
}

TFindReplaceForm::~TFindReplaceForm() = default;

ReplaceRequest TFindReplaceForm::Request() const {
    return {Bytes(*FindEdit), Bytes(*ReplaceEdit), RegularExpression->isChecked(), MatchCase->isChecked(),
            EveryMatch->isChecked()};
}

bool TFindReplaceForm::OnlySelectedLines() const { return SelectedLines->isChecked(); }

void TFindReplaceForm::accept() {
    ReplaceError error;
    // Each attempt overwrites replacer_, so a failed one leaves it null and nothing from an
    // earlier attempt remains.
    replacer_ = NameReplacer::Compile(Request(), error);
    if (!replacer_) {
        std::string text = error.Text();
        // Makes the error's first letter a capital for the message box. The cast to unsigned char
        // is needed because toupper is undefined for negative values, which a plain char holds for
        // bytes above 127.
        if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        messages_.ShowMessage(text);
        FindEdit->setFocus();
        // Returns without calling QDialog::accept, which keeps the dialog open with the focus back
        // in the pattern field.
        return;
    }
    QDialog::accept();
}

}  // namespace brx::ui
