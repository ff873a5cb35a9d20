// Photos and raw images through libexiv2: Exif, IPTC and XMP of JPEG, TIFF, PNG, WebP,
// HEIF/AVIF/CR3 (its BMFF reader; the Exif and XMP of HEIF and AVIF through libheif) and the
// TIFF-based raw formats.
#include <cmath>
#include <mutex>

#include <exiv2/exiv2.hpp>

#include "metadata/family_readers.h"

namespace brx::tags {

namespace {

// Held between the paired lock and unlock calls that LockXmp receives.
std::mutex xmpLock;

// The XMP toolkit keeps one registry of namespaces for the process: the pool's helpers
// parse side by side only through this lock.
void LockXmp(void*, bool lock) {
    if (lock)
        xmpLock.lock();
    else
        xmpLock.unlock();
}

// Must run before the first image is opened: the XMP toolkit's initialization is not made for
// several threads, and call_once holds other callers back until it is done. BMFF support is off in
// Exiv2 until switched on, and HEIF, AVIF and CR3 depend on it.
void SetUpOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);  // a damaged file is told on its row, not on stderr
        Exiv2::XmpParser::initialize(LockXmp, nullptr);
        Exiv2::enableBMFF(true);
    });
}

// The text of a datum, cut at a NUL (Exif strings are padded with them).
template <typename Data, typename Key>
std::string TextIn(const Data& data, const char* key) {
    const auto it = data.findKey(Key(key));
    if (it == data.end() || it->count() == 0) return {};
    std::string text = it->toString();
    // A maker stored as "Canon" and two NULs comes out as "Canon".
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}
std::string TextOf(const Exiv2::ExifData& d, const char* key) { return TextIn<Exiv2::ExifData, Exiv2::ExifKey>(d, key); }
std::string TextOf(const Exiv2::XmpData& d, const char* key) { return TextIn<Exiv2::XmpData, Exiv2::XmpKey>(d, key); }
std::string TextOf(const Exiv2::IptcData& d, const char* key) { return TextIn<Exiv2::IptcData, Exiv2::IptcKey>(d, key); }

// The first element of a numeric datum, or nothing.
std::optional<Exiv2::Rational> RationalOf(const Exiv2::ExifData& exif, const char* key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() == 0) return std::nullopt;
    const Exiv2::Rational r = it->toRational(0);
    // Nothing negative and no zero denominator gets through, so ValueOf can divide by what this
    // returns. A plain zero such as 0/1 does pass, and callers that cannot use it test for it.
    if (r.second == 0 || r.first < 0 || r.second < 0) return std::nullopt;
    return r;
}

// The cast comes before the division, or 28/10 would give 2 and not 2.8.
double ValueOf(const Exiv2::Rational& r) { return static_cast<double>(r.first) / r.second; }

// Rounds down explicitly because DecimalText rounds to the nearest: 6.7 gives "6" here. A missing
// value gives an empty text.
std::string Whole(const Exiv2::ExifData& exif, const char* key) {
    const auto r = RationalOf(exif, key);
    return r ? DecimalText(std::floor(ValueOf(*r)), 0) : std::string();
}

// The stored f-number is preferred to one worked out from the aperture. An APEX value of 5 gives
// 2^2.5 = 5.657, so "5.7"; a value of 4 gives "4".
std::string FNumberOf(const Exiv2::ExifData& exif) {
    for (const char* key : {"Exif.Photo.FNumber", "Exif.Image.FNumber"})
        if (const auto r = RationalOf(exif, key)) return DecimalText(ValueOf(*r), 1);
    // The aperture in APEX units: f = 2^(v/2).
    if (const auto r = RationalOf(exif, "Exif.Photo.ApertureValue")) return DecimalText(std::pow(2.0, ValueOf(*r) / 2), 1);
    return {};
}

std::string ExposureOf(const Exiv2::ExifData& exif) {
    const auto r = RationalOf(exif, "Exif.Photo.ExposureTime");
    // A zero time has no reciprocal for the fraction below.
    if (!r || r->first == 0) return {};
    const double seconds = ValueOf(*r);
    // Short times as the fraction photographers say: 1/250.
    if (seconds < 0.25001) return "1/" + DecimalText(std::floor(0.5 + 1 / seconds), 0);
    return DecimalText(seconds, 1);
}

// An empty text counts as missing. The order of the arguments is the order of preference, and all
// of them have been looked up before the choice is made.
std::string FirstOf(std::initializer_list<std::string> texts) {
    for (const std::string& t : texts)
        if (!t.empty()) return t;
    return {};
}

// The first date of the list that is one, with its sub-seconds.
void TakeDate(const Exiv2::Image& image, FileTags& tags) {
    const Exiv2::ExifData& exif = image.exifData();
    const Exiv2::XmpData& xmp = image.xmpData();
    const Exiv2::IptcData& iptc = image.iptcData();
    struct ExifDate {
        const char* date;
        const char* subSeconds;
    };
    // The moment of capture goes before that of digitizing, and both before the XMP and IPTC
    // dates. Each date is paired with its own sub-seconds, so a fraction is not joined to another
    // moment.
    for (const ExifDate& d : {ExifDate{"Exif.Photo.DateTimeOriginal", "Exif.Photo.SubSecTimeOriginal"},
                              ExifDate{"Exif.Photo.DateTimeDigitized", "Exif.Photo.SubSecTimeDigitized"}}) {
        auto taken = ParseTakenTime(TextOf(exif, d.date));
        if (!taken) continue;
        std::string sub = TextOf(exif, d.subSeconds);
        while (!sub.empty() && (sub.back() == ' ')) sub.pop_back();
        // Digits only, so that stoi below cannot throw; any other text is dropped and the date
        // still counts.
        if (!sub.empty() && sub.find_first_not_of("0123456789") == std::string::npos) {
            tags[TagId::SubSec] = sub;
            // The digits are a decimal fraction, so they are padded on the right: "5" becomes
            // "500" and 500 ms, "042" stays 42 ms, "123456" is cut to 123 ms. The SubSec tag keeps
            // the digits as written, leading zeros included.
            const std::string ms = (sub + "00").substr(0, 3);
            taken->millisecond = static_cast<std::uint16_t>(std::stoi(ms));
        }
        tags.taken = taken;
        return;
    }
    for (const char* key : {"Xmp.photoshop.DateCreated", "Xmp.xmp.CreateDate"})
        if (auto taken = ParseTakenTime(TextOf(xmp, key))) {
            tags.taken = taken;
            return;
        }
    // IPTC keeps day and time apart. Without a time the day alone parses, at midnight; without a
    // day the text has no four-digit year in front and is refused.
    if (auto taken = ParseTakenTime(TextOf(iptc, "Iptc.Application2.DateCreated") + " " +
                                    TextOf(iptc, "Iptc.Application2.TimeCreated")))
        tags.taken = taken;
}

void TakeTags(const Exiv2::Image& image, FileTags& tags) {
    const Exiv2::ExifData& exif = image.exifData();
    const Exiv2::XmpData& xmp = image.xmpData();
    const Exiv2::IptcData& iptc = image.iptcData();
    tags[TagId::Make] = TextOf(exif, "Exif.Image.Make");
    tags[TagId::Model] = TextOf(exif, "Exif.Image.Model");
    tags[TagId::Lens] = FirstOf({TextOf(exif, "Exif.Photo.LensModel"), TextOf(xmp, "Xmp.aux.Lens")});
    tags[TagId::Iso] = Whole(exif, "Exif.Photo.ISOSpeedRatings");
    tags[TagId::FNumber] = FNumberOf(exif);
    tags[TagId::Exposure] = ExposureOf(exif);
    if (const auto r = RationalOf(exif, "Exif.Photo.FocalLength")) tags[TagId::FocalLength] = DecimalText(ValueOf(*r), 1);
    const int width = image.pixelWidth(), height = image.pixelHeight();
    // The size Exiv2 found in the image goes first, and the Exif dimensions stand in when it is
    // zero. ReadPhotoTags fills what is still empty from libheif.
    tags[TagId::Width] = width > 0 ? std::to_string(width) : Whole(exif, "Exif.Photo.PixelXDimension");
    tags[TagId::Height] = height > 0 ? std::to_string(height) : Whole(exif, "Exif.Photo.PixelYDimension");
    tags[TagId::Orientation] = Whole(exif, "Exif.Image.Orientation");
    tags[TagId::Artist] = FirstOf({TextOf(exif, "Exif.Image.Artist"), TextOf(xmp, "Xmp.dc.creator"),
                                   TextOf(iptc, "Iptc.Application2.Byline")});
    tags[TagId::Title] = FirstOf({TextOf(xmp, "Xmp.dc.title"), TextOf(iptc, "Iptc.Application2.ObjectName")});
    // A text such as lang="de-DE" Hafen is cut after its first space to "Hafen"; a marker with no
    // text behind it gives an empty title.
    if (tags[TagId::Title].rfind("lang=", 0) == 0) {  // a language alternative without x-default
        const auto space = tags[TagId::Title].find(' ');
        tags[TagId::Title] = space == std::string::npos ? std::string() : tags[TagId::Title].substr(space + 1);
    }
}

}  // namespace

// Takes its data from input.file or, when that is null, from input.bytes. TakeTags and TakeDate
// come last because they read the image's Exif and XMP, which the HEIF step may still fill.
void ReadPhotoTags(const TagInput& input, const TagRequest&, FileTags& tags) {
    SetUpOnce();
    Exiv2::Image::AutoPtr image;
    try {
        if (input.file)
            image = Exiv2::ImageFactory::open(input.file->LibraryPath());
        else
            image = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(input.bytes->data()),
                                              static_cast<long>(input.bytes->size()));
        // Sends a null image down the same path as the errors that open throws itself.
        if (image.get() == nullptr) throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType);
        image->readMetadata();
    } catch (const Exiv2::AnyError& e) {
        // Two codes mean that the kind of file is not known; every other one is reported as
        // damage. Exceptions of other types pass on to ReadFamily.
        const int code = e.code();
        tags.failure = code == Exiv2::kerFileContainsUnknownImageType || code == Exiv2::kerNotAnImage
                           ? "its content is no photo of a kind that can be read"
                           : "its photo data is damaged";
        return;
    }
    // Stays empty with zero size for other formats, which makes the last two steps do nothing for
    // them.
    HeifMetadata heif;
    // Only when Exiv2 found neither block, so its own results are not mixed with a second reading.
    // If libheif cannot read the file either, heif stays empty and the photo simply has no such
    // tags.
    if (dynamic_cast<Exiv2::BmffImage*>(image.get()) && image->exifData().empty() && image->xmpData().empty()) {
        heif = ReadHeifMetadata(input);
        // Decoded into the image's own Exif data, so the later steps need not know where it came
        // from. The decoder expects the TIFF header first, which is where ReadHeifMetadata cuts
        // the block.
        if (!heif.exif.empty())
            Exiv2::ExifParser::decode(image->exifData(), reinterpret_cast<const Exiv2::byte*>(heif.exif.data()),
                                      static_cast<std::uint32_t>(heif.exif.size()));
        if (!heif.xmp.empty()) Exiv2::XmpParser::decode(image->xmpData(), heif.xmp);
    }
    TakeTags(*image, tags);
    TakeDate(*image, tags);
    if (tags[TagId::Width].empty() && heif.width > 0) tags[TagId::Width] = std::to_string(heif.width);
    if (tags[TagId::Height].empty() && heif.height > 0) tags[TagId::Height] = std::to_string(heif.height);
}

}  // namespace brx::tags
