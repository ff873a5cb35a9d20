#pragma once
// Names are bytes; on screen they are read as UTF-8, and bytes that are no UTF-8 show as
// replacement characters.
#include <string_view>

#include <QString>

namespace brx::ui {

inline QString TextOfBytes(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace brx::ui
