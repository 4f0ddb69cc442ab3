#include "platform/file/kfile.h"

#include "platform/text/kcodepage.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little,
              "records are stored little-endian; a big-endian port must swap bytes");
static_assert(sizeof(double) == 8);

KFile::KFile(std::string bytes) : m_bytes(std::move(bytes)) {}

bool KFile::Open(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return false;
    }
    m_bytes = std::move(bytes);
    m_position = 0;
    m_ok = true;
    return true;
}

bool KFile::SaveAs(const std::filesystem::path& path) const {
    if (!m_ok) {
        return false;
    }
    return SaveFileAtomically(path, m_bytes);
}

void KFile::WriteBytes(const void* data, size_t size) {
    if (!m_ok || size == 0) {
        return;
    }
    if (m_position + size > m_bytes.size()) {
        m_bytes.resize(m_position + size);
    }
    std::memcpy(m_bytes.data() + m_position, data, size);
    m_position += size;
}

void KFile::WriteInt(int32_t value) {
    WriteBytes(&value, sizeof value);
}

void KFile::WriteDouble(double value) {
    WriteBytes(&value, sizeof value);
}

bool KFile::ReadBytes(void* data, size_t size) {
    if (!m_ok || size > Remaining()) {
        m_ok = false;
        return false;
    }
    if (size > 0) {
        std::memcpy(data, m_bytes.data() + m_position, size);
    }
    m_position += size;
    return true;
}

bool KFile::ReadBytes(std::string& text, size_t size) {
    if (!m_ok || size > Remaining()) {
        m_ok = false;
        return false;
    }
    text.assign(m_bytes, m_position, size);
    m_position += size;
    return true;
}

bool KFile::ReadInt(int32_t& value) {
    int32_t read = 0;
    if (!ReadBytes(&read, sizeof read)) {
        return false;
    }
    value = read;
    return true;
}

bool KFile::ReadDouble(double& value) {
    double read = 0;
    if (!ReadBytes(&read, sizeof read)) {
        return false;
    }
    value = read;
    return true;
}

bool KFile::Seek(size_t position) {
    if (position > m_bytes.size()) {
        m_ok = false;
        return false;
    }
    m_position = position;
    return true;
}

bool SaveFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::string name = ".";
    name += path.filename().string();
    name += ".XXXXXX";
    std::string pattern = (folder / name).string();
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return false;
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    // Keep the usual permissions of a new document rather than mkstemp's 0600.
    if (ok) {
        mode_t mask = umask(0);
        umask(mask);
        ok = fchmod(fd, 0666 & ~mask) == 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        std::error_code error;
        std::filesystem::rename(pattern, path, error);
        ok = !error;
    }
    if (!ok) {
        std::remove(pattern.c_str());
    }
    return ok;
}

bool KFile::WriteText(std::string_view utf8) {
    std::string gbk;
    if (!KCodePage::Utf8ToGbk(utf8, gbk)) {
        SetFailed();
        return false;
    }
    WriteInt(static_cast<int32_t>(gbk.size()));
    WriteBytes(gbk);
    return ok();
}

bool KFile::ReadText(std::string& utf8) {
    int32_t length = 0;
    if (!ReadInt(length)) {
        return false;
    }
    if (length < 0) {
        SetFailed();
        return false;
    }
    std::string gbk;
    if (!ReadBytes(gbk, static_cast<size_t>(length))) {
        return false;
    }
    const size_t zero = gbk.find('\0');
    if (zero != std::string::npos) {
        gbk.resize(zero);
    }
    std::string text;
    if (!KCodePage::GbkToUtf8(gbk, text)) {
        SetFailed();
        return false;
    }
    utf8 = std::move(text);
    return true;
}

bool KFile::ReadCount(int32_t& count, size_t recordBytes) {
    int32_t read = 0;
    if (!ReadInt(read)) {
        return false;
    }
    const size_t unit = recordBytes == 0 ? 1 : recordBytes;
    if (read < 0 || static_cast<size_t>(read) > Remaining() / unit) {
        SetFailed();
        return false;
    }
    count = read;
    return true;
}

size_t KFile::BeginBlock() {
    const size_t mark = m_position;
    WriteInt(0);
    return mark;
}

void KFile::EndBlock(size_t mark) {
    const size_t end = m_position;
    if (!m_ok || mark + sizeof(int32_t) > end) {
        SetFailed();
        return;
    }
    m_position = mark;
    WriteInt(static_cast<int32_t>(end - mark - sizeof(int32_t)));
    m_position = end;
}
