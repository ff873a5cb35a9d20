/*
 * Checks the edits setup makes in files it shares with other programs: single values in an
 * INI-style list and single actions in Thunar's XML list. The functions take the whole text and
 * return the new text, so the tests compare complete strings, and a lost blank line or a changed
 * foreign entry shows as a failure. Merging, merging again and removing are run in sequence on one
 * text to show that they undo each other.
 */
#include "setup/toolbox/merged_files.h"

#include <gtest/gtest.h>

namespace brx::setup {
namespace {

// The key to be set already has another program's value here, and groups stand before and after
// its own, so both the replacement and the untouched surroundings can be seen.
const std::string kOtherList =
    "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
    "[Default Applications]\nimage/png=eog.desktop\napplication/x-brixtol-list=old.desktop\n"
    "[Removed Associations]\n";

TEST(MimeappsList, SetsBrixtolsDefaultAndKeepsEveryOtherLine) {
    const std::string set = SetIniValue(kOtherList, "Default Applications", "application/x-brixtol-list", "b.desktop");
    EXPECT_EQ(set,
              "[Added Associations]\ntext/plain=gedit.desktop;\n\n"
              "[Default Applications]\nimage/png=eog.desktop\napplication/x-brixtol-list=b.desktop\n"
              "[Removed Associations]\n");
    // A new key goes to the end of its group, a missing group to the end of the file.
    EXPECT_EQ(SetIniValue("[Default Applications]\nimage/png=eog.desktop\n[X]\n", "Default Applications", "k", "v"),
              "[Default Applications]\nimage/png=eog.desktop\nk=v\n[X]\n");
    // Empty text, as for a file that does not exist yet, yields just the group and its key, with
    // no blank line in front.
    EXPECT_EQ(SetIniValue("", "Default Applications", "k", "v"), "[Default Applications]\nk=v\n");
}

TEST(MimeappsList, RemovesTheDefaultOnlyWhileItIsStillBrixtols) {
    // The same value appears with and without the final semicolon that lists may carry, and once
    // more in another group. Both spellings in the named group count as ours, while c and d must
    // stay.
    const std::string list = "[Default Applications]\na=ours.desktop\nb=ours.desktop;\nc=other.desktop\n[Other]\nd=ours.desktop\n";
    EXPECT_EQ(RemoveIniValueIf(list, "Default Applications", "a", "ours.desktop"),
              "[Default Applications]\nb=ours.desktop;\nc=other.desktop\n[Other]\nd=ours.desktop\n");
    EXPECT_EQ(RemoveIniValueIf(list, "Default Applications", "b", "ours.desktop"),
              "[Default Applications]\na=ours.desktop\nc=other.desktop\n[Other]\nd=ours.desktop\n");
    EXPECT_EQ(RemoveIniValueIf(list, "Default Applications", "c", "ours.desktop"), list);  // taken over
    EXPECT_EQ(RemoveIniValueIf(list, "Default Applications", "d", "ours.desktop"), list);  // another group
}

const std::string kOtherAction =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n<action>\n\t<name>Open Terminal Here</name>\n"
    "\t<unique-id>1234-1</unique-id>\n\t<command>exo-open --launch TerminalEmulator</command>\n</action>\n"
    "</actions>\n";

TEST(ThunarActions, AreMergedIntoAnExistingListNeverReplacingIt) {
    const std::string ours = "<action>\n\t<unique-id>brx.files</unique-id>\n\t<command>v1</command>\n</action>\n";
    const auto merged = MergeThunarAction(kOtherAction, "brx.files", ours);
    ASSERT_TRUE(merged);
    // 11 is the length of "</actions>" with its newline, so the substr is everything before the
    // closing tag. The new action must land exactly there, after the foreign one.
    EXPECT_EQ(*merged, kOtherAction.substr(0, kOtherAction.size() - 11) + ours + "</actions>\n");
    // Installing again replaces Brixtol's own action instead of adding a second one.
    const std::string newer = "<action>\n\t<unique-id>brx.files</unique-id>\n\t<command>v2</command>\n</action>\n";
    const auto again = MergeThunarAction(*merged, "brx.files", newer);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, kOtherAction.substr(0, kOtherAction.size() - 11) + newer + "</actions>\n");
    // Removal restores the foreign list byte for byte, and removing an id that is not in the list
    // changes nothing.
    EXPECT_EQ(RemoveThunarAction(*again, "brx.files"), kOtherAction);
    EXPECT_EQ(RemoveThunarAction(kOtherAction, "brx.files"), kOtherAction);
}

TEST(ThunarActions, AreSplitIntoTheirElementsWithTheirIds) {
    const auto actions = ThunarActions(kOtherAction.substr(0, kOtherAction.size() - 11) +
                                       "<action><unique-id>b</unique-id></action>\n<action>no id</action>\n</actions>\n");
    // Three actions go in and two come out, because the one without a unique-id is skipped.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].id, "1234-1");
    // An element runs from its opening tag through the newline after its closing tag, so elements
    // can be joined again without adding separators.
    EXPECT_EQ(actions[0].element, kOtherAction.substr(kOtherAction.find("<action>"), kOtherAction.size() - 11 -
                                                                                        kOtherAction.find("<action>")));
    EXPECT_EQ(actions[1].id, "b");
    EXPECT_EQ(actions[1].element, "<action><unique-id>b</unique-id></action>\n");
}

TEST(ThunarActions, StartANewListOnlyWhereThereIsNone) {
    const auto fresh = MergeThunarAction("", "id", "<action><unique-id>id</unique-id></action>\n");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(*fresh, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n"
                      "<action><unique-id>id</unique-id></action>\n</actions>\n");
    // Text that is not empty but has no actions list gives no result, so a file of unknown form is
    // not overwritten with a fresh list.
    EXPECT_FALSE(MergeThunarAction("<something-else/>\n", "id", "<action/>"));
}

}  // namespace
}  // namespace brx::setup
