// A bitmap kept in device-independent form: the 40-byte info header with its colour
// table and the pixel rows, bottom-up and padded to 4 bytes, exactly as a BMP file holds
// them. It loads from the module's pictures, from a QImage or from a BMP file, and draws
// stretched or unscaled.
#pragma once

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QIODevice;
class QPainter;
class CDib;

// The colours of a bitmap of 8 bits per pixel or fewer: the header's used-colour count
// when it is not 0, else every colour the bit count can name.
class CDibPalette {
public:
    explicit CDibPalette(const CDib& dib);
    const std::vector<QRgb>& Colors() const { return colors_; }
    int GetEntryCount() const { return static_cast<int>(colors_.size()); }

private:
    std::vector<QRgb> colors_;
};

class CDib {
public:
    // Files larger than this in either direction, or with more pixels than the second
    // limit, are refused: a hostile header must not make the program allocate gigabytes.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;

    CDib();
    virtual ~CDib();
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    int Width() const;
    int Height() const;
    int BitCount() const;
    // The info header followed by the colour table; null when empty.
    const std::uint8_t* GetInfo() const { return info_.empty() ? nullptr : info_.data(); }
    std::size_t GetInfoSize() const { return info_.size(); }
    // The colour table (the info plus 40 bytes); null without info.
    const std::uint8_t* GetColorTable() const;
    const std::uint8_t* GetBits() const { return bits_.empty() ? nullptr : bits_.data(); }
    std::size_t GetBitsSize() const { return bits_.size(); }
    bool IsValid() const { return !bits_.empty(); }
    // Null for more than 8 bits per pixel.
    const CDibPalette* GetPalette() const { return palette_.get(); }
    // True after reading a BMP file, false after converting a picture.
    bool IsFromFile() const { return fromFile_; }

    // A picture of the module (see resources.h) by name or number.
    bool LoadFromResource(const std::string& name);
    bool LoadFromResource(unsigned id);
    // Pictures of 8 bits per pixel or fewer keep their bit count and colours; all others
    // become 24 bits per pixel.
    bool CreateFromBitmap(const QImage& bitmap);

    // Unscaled: the part of the bitmap at src (top-down coordinates) to dest's top-left,
    // dest's size. Returns the number of scan lines of the bitmap, 0 when empty.
    virtual int Paint(QPainter& painter, const QRect& dest, const QRect& src) const;
    // Stretched to the rectangle, without smoothing.
    virtual void Draw(QPainter& painter, int x, int y, int cx, int cy) const;
    // At natural size.
    virtual void Draw(QPainter& painter, int x, int y) const;
    virtual bool ReadFile(const std::string& path);
    // Reads a BMP file from the device's current position. Every header field is checked
    // against the bytes there; a bad file leaves the object empty and returns false.
    virtual bool Read(QIODevice& file);
    virtual bool SaveFile(const std::string& path);
    virtual bool Write(QIODevice& file);

    // The pixels as Qt draws them (null when empty).
    QImage ToImage() const;
    void Clear();

private:
    void BuildPalette();
    std::string FileBytes() const;
    bool Fail(const char* why);

    std::vector<std::uint8_t> info_;
    std::vector<std::uint8_t> bits_;
    std::unique_ptr<CDibPalette> palette_;
    bool fromFile_ = false;
    mutable QImage image_;  // decoded on first draw
};
