#pragma once
// A file mapped read-only into memory for as long as the object lives. Only the pages that
// are read take memory, and the system can drop them again, so a large file of which a few
// parts are used (a font) costs what is used rather than its size.
#include <cstddef>
#include <string>

namespace engine {

class MappedFile {
public:
    MappedFile() = default;
    /// Maps `path`; empty() when it is missing, empty or cannot be mapped (the caller says so).
    explicit MappedFile(const std::string& path);
    MappedFile(MappedFile&& o) noexcept;
    MappedFile& operator=(MappedFile&& o) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void unmap();

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
