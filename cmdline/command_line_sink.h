#pragma once
// What the command-line driver needs of a front end: the one file list the parameters fill,
// its options set, and the way the front end tells the user. The windowed program fills a
// list window and shows message boxes; brixtol-cli fills its session and prints.
#include <memory>
#include <string>
#include <vector>

#include "cmdline/search_switch.h"
#include "options/options_record.h"

namespace brx {

class UserInterface;

class CommandLineSink {
public:
    virtual ~CommandLineSink() = default;

    // The options set of the list; /O: loads into it, the searches read and write it.
    virtual OptionsSet& ListOptionsSet() = 0;
    // Adds the files in order, as one batch.
    virtual void AddFiles(const std::vector<std::string>& fullPaths) = 0;
    // Adds files a search has just listed as regular files, in order, as one batch; a front
    // end may spare their probes the type test that AddFiles makes.
    // It may go on adding them after it returns, until FinishFoundFiles.
    virtual void AddFoundFiles(const PathBatch& fullPaths) { AddFiles(fullPaths.FullPaths()); }
    // After a search, also one that failed: every file given to AddFoundFiles is in the list.
    virtual void FinishFoundFiles() {}
    // After every parameter, recognised or not.
    virtual void ParameterApplied() = 0;
    // False once the list is gone (its window was closed while pending messages ran): the
    // rest of the command line is then dropped and the list is not touched again.
    virtual bool ListKept() const { return true; }

    // Asks and tells: the message about a search parameter that cannot be applied.
    virtual UserInterface& Ui() = 0;
    // Lets pending messages run during a search.
    virtual UserInterface& MessagePump() { return Ui(); }
    // An options-set or list file that could not be read (or its files not added); message
    // says why.
    virtual void CannotRead(const std::string& message) = 0;
    // A search parameter could not be applied; its message has been shown.
    virtual void IllegalParameter() {}
    // The order the searches list each folder in (the preference of numbers by value).
    virtual NameOrder ListingOrder() const { return NameOrder::Bytes; }

    // The hidden search dialog that the search switches share, made from the list's options
    // set at the first of them. The windowed program makes its own dialog; without one, a
    // dialog without a window adds through AddFiles and lets messages run through
    // MessagePump, stopping as soon as the list is gone.
    virtual std::unique_ptr<HiddenSearch> CreateSearchDialog();
};

}  // namespace brx
