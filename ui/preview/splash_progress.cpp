#include "ui/preview/splash_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <limits>

#include "engine/renaming/renaming.h"
#include "ui/preview/prep_prev_form.h"
#include "ui/widgets/translation.h"

namespace brx::ui {

namespace {

constexpr int kGaugeResolution = 1000;  // steps the gauge is shown at, at most

}  // namespace

SplashProgress::~SplashProgress() { delete splash_; }

TPrepPrevForm* SplashProgress::Splash() const { return splash_; }

bool SplashProgress::StopAsked() const { return splash_ && splash_->StopAsked; }

void SplashProgress::Begin(const std::string& label, std::size_t maximum) {
    if (!splash_) splash_ = new TPrepPrevForm;
    // The gauge counts in int; a longer list fills it at its end all the same.
    const int top = static_cast<int>(std::min<std::size_t>(maximum, std::numeric_limits<int>::max()));
    // A range of 0..0 would show a busy indicator instead of an empty gauge.
    splash_->Gauge->setRange(0, std::max(top, 1));
    splash_->Gauge->setValue(0);
    maximum_ = top;
    done_ = 0;
    stride_ = std::max(1, top / kGaugeResolution);
    splash_->BlinkLabel->setText(EngineText(label));
    // The title has no bar to show in, but window lists and screen readers name the splash by
    // it: a renaming (from the preview or from edited names) is no preview being prepared.
    splash_->setWindowTitle(label == kRenamingLabel ? QStringLiteral("Renaming files...")
                                                    : QStringLiteral("Preparing preview..."));
    splash_->show();
    splash_->raise();
}

void SplashProgress::Step() {
    if (!splash_ || done_ >= maximum_) return;
    ++done_;
    // A gauge some hundred pixels wide cannot show more than a thousand steps; handing it
    // each of a million would cost more than the work it reports. setValue repaints at once.
    if (done_ % stride_ == 0 || done_ == maximum_) splash_->Gauge->setValue(done_);
}

void SplashProgress::End() {
    if (!splash_) return;
    splash_->CloseAllowed = true;
    splash_->close();  // frees itself
    splash_ = nullptr;
}

bool SplashProgress::Hide() {
    if (!splash_ || !splash_->isVisible()) return false;
    splash_->hide();
    return true;
}

void SplashProgress::Show() {
    if (splash_) splash_->show();
}

}  // namespace brx::ui
