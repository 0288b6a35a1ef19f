// Moving a raw buffer to and from a file. A saved file replaces the old one by the rule of
// file_replace.h, which this file and file_replace.cpp alone in the library touch the disk for.
#include "file_replace.h"
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kLoadError = "Y_LoadFile Open File Error!!";
constexpr const char* kSaveError = "Y_SaveFile Open File Error!!";

// Reads the whole regular file at path into a new malloc'd buffer (at least one byte, so that
// an empty file still gives a buffer). Null when the file cannot be opened or read.
unsigned char* loadWholeFile(const char* path) {
    std::error_code error;
    if (path == nullptr || !std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    unsigned char* buffer = nullptr;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    if (length >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        const auto size = static_cast<std::size_t>(length);
        buffer = static_cast<unsigned char*>(std::malloc(size > 0 ? size : 1));
        if (buffer != nullptr && std::fread(buffer, 1, size, file) != size) {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    std::fclose(file);
    return buffer;
}

} // namespace

// The names and paths above are built with std::string and std::filesystem, which report a
// shortage of memory by throwing, before any file is open. Nothing may leave these C functions
// as an exception, so such a failure is reported like any other.

extern "C" unsigned char* Y_LoadFile(const char* path) {
    unsigned char* buffer = nullptr;
    try {
        buffer = loadWholeFile(path);
    } catch (...) {
        buffer = nullptr;
    }
    if (buffer == nullptr) {
        zelcolor::reportMessage(kLoadError);
    }
    return buffer;
}

extern "C" void Y_SaveFile(const char* path, const unsigned char* data, int length) {
    const bool valid = path != nullptr && length >= 0 && (data != nullptr || length == 0);
    bool saved = false;
    if (valid) {
        try {
            saved = zelcolor::replaceFile(path, data, static_cast<std::size_t>(length)).ok;
        } catch (...) {
            saved = false;
        }
    }
    if (!saved) {
        zelcolor::reportMessage(kSaveError);
    }
}
