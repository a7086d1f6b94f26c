// Packed content files: gzip-compressed under their own names, inflated as they are read; plain
// files read as they stand; a damaged packed file is an error, never a crash or a half file.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/data/content_file.h"
#include "tests/engine/data/data_test_support.h"

namespace rs::testing {
namespace {
namespace fs = std::filesystem;

// gzip-compresses `text` the way the content packer does.
std::string Pack(const std::string& text) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the largest size the output can take, so a single deflate call with
  // Z_FINISH reaches Z_STREAM_END. With a smaller buffer it could stop early and leave the stream
  // unfinished.
  std::string out(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Cuts off the unused part of the bound; left in, its zero bytes would follow the end of the
  // gzip stream.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A temp folder that lives as long as the object. The random number and process id in its name
// keep test processes running side by side out of each other's files.
class Folder {
 public:
  Folder() {
    std::random_device seed;
    path_ = fs::temp_directory_path() /
            ("rs_content_file_" + std::to_string(seed()) + "_" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which would end the program if it
    // escaped a destructor.
    fs::remove_all(path_, ec);
  }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the caller gets the path to read.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Big enough to take several rounds of the inflater's buffer.
std::string LongJson() {
  std::string text = "{\"root\":{\"name\":\"Long\",\"children\":[";
  for (int i = 0; i < 20000; ++i)
    text += (i ? "," : "") + std::string("{\"name\":\"C") + std::to_string(i) + "\"}";
  return text + "]}}";
}

TEST(ContentFileTest, PlainAndPackedFilesReadTheSame) {
  Folder folder;
  // The length is given because the literal holds null bytes, at which a plain C string would end:
  // 4 letters, 4 size bytes and 8 letters make 16.
  const std::string wav = std::string("RIFF\x24\0\0\0WAVEfmt ", 16);
  // The empty string is a case of its own: a plain file of no bytes, and a packed file that has a
  // header and trailer but inflates to nothing.
  for (const std::string& text : {std::string("{\"a\": 1}"), LongJson(), wav, std::string()}) {
    std::string error;
    EXPECT_EQ(ContentFile::Read(folder.Write("plain.json", text), &error), text) << error;
    EXPECT_EQ(ContentFile::Read(folder.Write("packed.json", Pack(text)), &error), text) << error;
  }
}

TEST(ContentFileTest, DamagedPackedFilesAreErrors) {
  const std::string good = Pack(LongJson());
  std::string flipped = good;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  std::string badChecksum = good;
  // A gzip file ends in 4 bytes of CRC-32 and 4 bytes of length, so the sixth byte from the end
  // lies in the checksum. The data before it inflates without fault, and only the final comparison
  // can notice.
  badChecksum[badChecksum.size() - 6] = static_cast<char>(badChecksum[badChecksum.size() - 6] ^ 1);
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"only the magic bytes", "\x1f\x8b", "cut short"},
      {"cut in half", good.substr(0, good.size() / 2), "cut short"},
      {"missing its last byte", good.substr(0, good.size() - 1), "cut short"},
      {"a byte flipped inside", flipped, "damaged"},
      {"a wrong checksum", badChecksum, "damaged"},
      {"bytes after its end", good + "{}", "after its end"},
  };
  Folder folder;
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ContentFile::Read(folder.Write("broken.json", c.bytes), &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    // The message must also name the file, as the reason alone would not tell which asset is
    // broken.
    EXPECT_NE(error.find("broken.json"), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ContentFile::Read(folder.path() / "missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

class PackedResourcesTest : public DataTest {};

// A packed content folder loads through the same calls as the designers' folder, and a damaged
// file in it costs that one asset with a log line.
TEST_F(PackedResourcesTest, TemplatesLoadFromPackedFiles) {
  Folder folder;
  fs::copy(FixtureDir("good"), folder.path(), fs::copy_options::recursive);
  const fs::path bullet = folder.path() / "resources" / "Weapons" / "Bullet.json";
  std::ifstream in(bullet, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  folder.Write("resources/Weapons/Bullet.json", Pack(text));
  // The first 10 bytes are just the gzip header, so the file is recognised as packed but has no
  // data to inflate.
  folder.Write("resources/Weapons/Broken.json", Pack(text).substr(0, 10));
  Resources::SetRoot(folder.path());
  std::optional<LoadedFile> read = Resources::Read("Weapons/Bullet", {".json"});
  ASSERT_TRUE(read);
  // The contents arrive already inflated, so loaders need not know whether a file was packed.
  EXPECT_EQ(read->contents, text);
  EXPECT_NE(Resources::Load<Template>("Weapons/Bullet"), nullptr);
  LogLines log;
  EXPECT_EQ(Resources::Load<Template>("Weapons/Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Broken.json")) << log.All();
}

}  // namespace
}  // namespace rs::testing
