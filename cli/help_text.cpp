#include "cli/help_text.h"

namespace brx::cli {

std::string HelpText() {
    return R"(Usage: brixtol-cli [PARAMETER]...
Rename, move or copy many files in one batch, and give them new time stamps and
attributes. Parameters are applied in order to one file list with its own options
set, which starts as the stored default set of Brixtol.

Switches (the prefix is matched regardless of case: /o:, /sr: ...):
  /O:FILE            load the options set FILE (.bxs); a missing file is skipped
  /L:FILE            add every file named in the list file FILE (.bxl)
  /S:/DIR/MASK       add the files of DIR that match MASK
  /SR:/DIR/MASK      the same, including all subdirectories
  /R                 rename automatically after one confirmation; needs /O: and
                     /L: or /S: (or /SR:)
Other parameters that do not begin with "--" are ignored.
  --natural-order[=yes|no]  list the folders of /S: and /SR: with the numbers in
                     names by their value (IMG_2 before IMG_10) instead of by
                     their bytes (default: Brixtol's preference)

Output:
  --show-options     print every field of the options set, one "name: value" line
  --save-options=FILE  save the options set to FILE (.bxs)
  --show-list        print the file list as tab-separated lines
  --save-list=FILE   save the file list to FILE (.bxl)

Names:
  --change-name[=yes|no]   apply the new file name pattern
  --name=PATTERN           the new file name pattern
  --change-ext[=yes|no]    apply the new extension pattern
  --ext=PATTERN            the new extension pattern
  --method=standard|advanced  the renaming method
  --wildcards[=yes|no]     use wildcards in the standard method
  --disregard-ext[=yes|no] treat the old name and extension as one string
  --enumerate[=yes|no]     compose an enumeration number into the names
  --start=N                number of the first file (0 to 9999999)
  --step=N                 added from one file to the next (1 to 1000)
  --digits=N               minimum number of digits (1 to 9)
  --number-per-folder[=yes|no]  start the numbers at --start again with the
                           first file of each folder, in list order
  --case=unchanged|upper|lower|title|words  character case of the new names
  --unicode-case[=yes|no]  change the case of every letter (ß, é, Greek,
                           Cyrillic) by the locale's rules, not of A-Z alone;
                           names that are not UTF-8 change A-Z alone
  --date-format=FORMAT     the date format of the date code
  --date-source=file|clock the file's last-write time or the clock's time
  --transport=move|leave|copy  move or copy the files to --path, or rename in place
  --path=DIR               the target directory of moving and copying
  --on-conflict=suffix|recycle  add a suffix (#1) to a new name that is taken, or
                           send the file in the way to the trash
  --name, --ext and --date-format are checked as the options dialog checks them,
  against the method and wildcard setting in force after all parameters; a text
  the dialog refuses stops the program before anything is read (exit status 2).

Time stamps (STAMP is created, accessed or written):
  --set-STAMP=YYYY-MM-DDTHH:MM:SS  give the files this local time
  --step-STAMP=Y,M,D,h,m,s   advance the time from file to file by these amounts
                           (0,0,0,0,0,0 keeps it the same for every file)
  --keep-STAMP             leave this time stamp as it is
  Linux cannot set a creation time: files that should get one are reported as
  not done.

Attributes (R read-only, A archive, S system, H hidden):
  --attr=CHANGES           e.g. +R-H or +RA: turn attributes on (+) or off (-)
  --keep-attr=LETTERS      leave these attributes as they are
  --reset=names|dates|attributes|all  reset that part of the options set

Actions, after all parameters wherever they stand:
  --dry-run                print the preview of the renaming and change nothing
                           (/R is then not carried out)
  --format=table|tsv       the form of the preview (default: table)
  --edit-names[=PARTS]     rename from names edited as text: one line per file, in
                           list order, in $VISUAL, else $EDITOR, else vi; PARTS
                           (0 to 3) is name, name+ext, path+name or path+name+ext
                           (default: the options set's choice)
  --names-from=FILE        the same with the lines of FILE (- for standard input),
                           without an editor; with --edit-names=PARTS for the parts
                           A changed line renames (or moves) its file; with
                           --dry-run the changes are printed, not made.
  --replace=PATTERN --with=TEXT  the same with names made from the list's
                           lines (the parts of --edit-names=PARTS, without an
                           editor): the first match of the regular expression
                           PATTERN (PCRE2) in each line is replaced by TEXT, in
                           which $1, ${1} and \1 stand for a group, ${name} for
                           a named group, $0 for the match, $$ and \\ for $ and \
  --replace-flags=FLAGS    i: letter case does not count; g: every match, not
                           the first alone; l: PATTERN and TEXT are plain text
                           A pattern that does not compile stops the program
                           with the library's message and its offset (exit 2);
                           a pattern that runs too long on a name leaves it.
  --yes                    answer Yes and OK to every question of /R and of the
                           renaming from edited names
Without a terminal and without --yes every question is answered No or Cancel.

Journal (every renaming run is journaled in $XDG_STATE_HOME/brixtol/journal,
~/.local/state/brixtol/journal; the last 50 runs are kept), instead of renaming:
  --history                list the runs, newest first: number, time, kind,
                           files, folder, and "undone" for a run undone
  --undo[=N]               undo the N-th last run (default 1, the last one); an
                           undo is a run of its own, so undoing it again redoes
  --recover=finish|undo    complete a run that was cut short, or put back
                           everything it did

  --help                   show this help and exit
  --version                show the version and exit

Exit status: 0 when everything planned was done, 1 when some file was not done
(the summary on stderr says which) or the renaming was not confirmed, 2 for bad
usage or input.
The stored settings are read from $BRIXTOL_REGISTRY_DIR, else
$XDG_CONFIG_HOME/brixtol/registry (~/.config/brixtol/registry); never written.
)";
}

std::string VersionText() { return "brixtol-cli " BRX_VERSION "\n"; }

}  // namespace brx::cli
