// What a preview row's tool tip tells: a conflict's outcome, or why the file is left alone.
#include <QTest>

#include "ui/preview/row_tip_text.h"

using namespace brx::ui;

// Each case is one table row that goes through RowTipText together with its recycle flag. The rows
// are built by two lambdas, so a case states only the fields it varies.
class RowTipTextTest : public QObject {
    Q_OBJECT

private slots:
    void tips() {
        // Busy follows from the reason: a text that is not empty marks the row busy. The reason is
        // dereferenced, so a case without one passes "" and not a null pointer.
        const auto record = [](const char* base, const char* ext, bool conflict, const char* reason) {
            brx::TBrxPrevFile r;
            r.BaseName = base;
            r.Extension = ext;
            r.Conflict = conflict;
            r.Busy = *reason != '\0';
            r.Reason = reason;
            return r;
        };
        // Works on its own copy and sets the reason after record has run with "", so Busy stays
        // false. That is the difference from a refusal, which has a reason and Busy set.
        const auto note = [](brx::TBrxPrevFile r) {
            r.Reason = "no date in the file: file time used";
            r.ReasonIsNote = true;
            return r;
        };
        const struct {
            brx::TBrxPrevFile record;
            bool recycle;
            const char* tip;
        } cases[] = {
            {record("photo", "jpg", false, ""), false, ""},
            {record("photo#2", "jpg", true, ""), false, "photo.jpg exists: #2 is added"},
            {record("photo#12", "", true, ""), false, "photo exists: #12 is added"},
            {record("photo#x", "jpg", true, ""), false, "photo#x.jpg exists"},
            {record("photo", "jpg", true, ""), true, "photo.jpg exists and goes to the Trash"},
            {record("a", "txt", false, "The folder /ro takes no new names"), false,
             "Left alone: The folder /ro takes no new names"},
            // A note is no refusal: the file is renamed, and a conflict is told beside it.
            {note(record("photo#1", "jpg", true, "")), false,
             "no date in the file: file time used\nphoto.jpg exists: #1 is added"},
            {note(record("photo", "jpg", false, "")), false, "no date in the file: file time used"},
        };
        // QCOMPARE leaves the method at the first mismatch, so the rows after a failing one are
        // not run.
        for (const auto& c : cases)
            QCOMPARE(RowTipText(c.record, c.recycle), std::string(c.tip));
    }
};

QTEST_GUILESS_MAIN(RowTipTextTest)
#include "row_tip_text_test.moc"
