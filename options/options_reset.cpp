#include "options/options_reset.h"

namespace brx {

void ResetNames(OptionsSet& set) {
    TOptionsRecord& o = set.Options;
    o.Flags = 0;  // all of them, the search flags and the date-code source included
    o.CaseMode = cmUnchanged;
    o.Digits = 1;
    o.Step = 1;
    o.Start = 1;
    o.Transport = tpLeave;
    o.EditChoice = 0;
    set.Name.clear();
    set.Ext.clear();
    set.Path.clear();
    set.DateString.clear();
}

void ResetDates(OptionsSet& set) {
    TOptionsRecord& o = set.Options;
    o.DateSet = 0;
    o.DateIncrease = 0;
    // 1980-01-01 00:00:00: the dialog's lowest date, and the zero increment.
    for (FILETIME* slot : {&o.CreationTime, &o.AccessTime, &o.WriteTime, &o.CreationStep,
                           &o.AccessStep, &o.WriteStep})
        *slot = kFileTime1980;
}

void ResetAttributes(OptionsSet& set) {
    set.Options.AttrMask = 0;
    set.Options.AttrValue = 0;
}

void ResetAll(OptionsSet& set) {
    ResetNames(set);
    ResetDates(set);
    ResetAttributes(set);
}

}  // namespace brx
