/*
 * Fills a menu with preset items whenever it is about to show, and carries out the one chosen.
 * AttachPresetsMenu ties a PresetItems object to the menu's aboutToShow signal; Rebuild then drops
 * the items of the last opening and makes new ones. Applying and saving ask the owner for its
 * options set again when chosen, and failures are shown through the owner's Ui.
 */
#include "ui/widgets/presets_menu.h"

#include <QInputDialog>
#include <QMenu>
#include <memory>

#include "options/options_file.h"
#include "options/presets.h"
#include "platform/error.h"
#include "platform/file_probe.h"
#include "platform/folder_operations.h"
#include "platform/user_interface.h"
#include "ui/widgets/byte_text.h"

namespace brx::ui {

namespace {

// The menu's entries for the presets, made anew at every opening.
class PresetItems {
public:
    PresetItems(QMenu& menu, PresetsMenuOwner owner) : menu_(menu), owner_(std::move(owner)) {}

    void Rebuild() {
        for (QAction* action : made_) {
            menu_.removeAction(action);
            action->deleteLater();
        }
        made_.clear();
        // Null at the first opening, which delete allows. The submenu is kept out of made_, since
        // its own menu action goes with it.
        delete remove_;  // with its items
        OptionsSet* set = owner_.Target();
        made_.push_back(menu_.addSeparator());
        const std::vector<std::string> names = PresetNames();
        // The handler copies the name, as the list is gone by the time an item is chosen.
        for (const std::string& name : names) Add(menu_, TextOfBytes(name), set, [this, name] { Apply(name); });
        Add(menu_, QStringLiteral("Save current as &preset..."), set, [this] { SaveAs(); });
        remove_ = menu_.addMenu(QStringLiteral("De&lete preset"));
        // Deleting needs a preset but no options set, so it stays enabled without a target.
        remove_->setEnabled(!names.empty());
        for (const std::string& name : names)
            remove_->addAction(TextOfBytes(name), [this, name] { Delete(name); });
    }

private:
    void Add(QMenu& menu, const QString& caption, OptionsSet* set, const std::function<void()>& handler) {
        QAction* action = menu.addAction(caption, handler);
        action->setEnabled(set != nullptr);
        made_.push_back(action);
    }

    void Apply(const std::string& name) {
        // Asked again, because the set found when the menu opened may no longer be the target.
        OptionsSet* set = owner_.Target();
        if (!set) return;
        try {
            LoadOptionsSet(*set, PresetFile(name));
        } catch (const BrxError& e) {
            owner_.Ui().ShowMessage(e.what());
            return;
        }
        if (owner_.Applied) owner_.Applied();
    }

    void SaveAs() {
        OptionsSet* set = owner_.Target();
        if (!set) return;
        bool ok = false;
        const QString text = QInputDialog::getText(menu_.parentWidget(), QStringLiteral("Save current as preset"),
                                                   QStringLiteral("Name of the preset:"), QLineEdit::Normal, {}, &ok);
        if (!ok) return;
        const QByteArray bytes = text.toUtf8();
        const std::string name(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        UserInterface& ui = owner_.Ui();
        // Checked before the name becomes a file path; an empty name confirmed with OK gets here
        // too.
        if (const std::string problem = PresetNameProblem(name); !problem.empty()) {
            ui.Ask("Brixtol error", "\"" + name + "\" cannot be the name of a preset: " + problem + ".",
                   Icon::Exclamation, Buttons::Ok);
            return;
        }
        const std::string file = PresetFile(name);
        // Asks only when the file exists; any answer but Yes leaves it untouched.
        if (IsRegularFile(file) && ui.Ask("Confirmation", "The preset \"" + name + "\" exists. Replace it?",
                                          Icon::Question, Buttons::YesNo) != Answer::Yes)
            return;
        try {
            // Thrown so that a failed folder and a failed save are shown by the same handler.
            if (const OpResult made = CreateFolders(PresetsFolder()); !made) throw BrxError(made.error);
            SaveOptionsSet(*set, file);
        } catch (const BrxError& e) {
            ui.ShowMessage(e.what());
        }
    }

    void Delete(const std::string& name) {
        UserInterface& ui = owner_.Ui();
        if (ui.Ask("Confirmation", "Delete the preset \"" + name + "\"?", Icon::Question, Buttons::YesNo) !=
            Answer::Yes)
            return;
        if (const OpResult removed = DeletePreset(name); !removed) ui.ShowMessage(removed.error);
    }

    QMenu& menu_;
    PresetsMenuOwner owner_;
    std::vector<QAction*> made_;
    QMenu* remove_ = nullptr;
};

}  // namespace

void AttachPresetsMenu(QMenu& menu, PresetsMenuOwner owner) {
    // The connection's copy of the pointer keeps the items alive as long as the menu, whose
    // reference they hold and whose actions call back into them.
    auto items = std::make_shared<PresetItems>(menu, std::move(owner));
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [items] { items->Rebuild(); });
}

}  // namespace brx::ui
