// Start-up on the real Qt toolkit: damaged pictures raise an error (the report that follows is
// in the behaviour suite), and Qt's own command-line options are not read.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QResource>
#include <string>

#include <gtest/gtest.h>

#include "tests/qt/decoded_artwork.h"
#include "toolkit/qt/qt_pictures.h"
#include "toolkit/toolkit.h"

namespace behaviour {
namespace {

QByteArray ShippedPicture() {
  return QResource(toolkit::qt::EmbeddedPicturePath("symbol1")).uncompressedData();
}

TEST(PictureDecodeTest, DamagedFilesRaiseAToolkitError) {
  const QByteArray whole = ShippedPicture();
  ASSERT_GT(whole.size(), 1000);
  QByteArray scrambled = whole;
  // Past the headers, into the first scan's entropy-coded data.
  for (qsizetype at = whole.indexOf("\xFF\xDA", 2) + 20; at < scrambled.size() - 2; at += 7) {
    scrambled[at] = static_cast<char>(0xFF);
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()},
      {"not a JPEG", QByteArray("GIF89a, not what it says")},
      {"headers only", whole.left(whole.indexOf("\xFF\xDA", 2))},
      {"cut in half", whole.left(whole.size() / 2)},
      {"scrambled data", scrambled},
  };
  for (const auto& c : cases) {
    for (const QSize size : {QSize(55, 55), QSize()}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
      EXPECT_THROW(DecodeToSize(c.bytes, "damaged", size), toolkit::ToolkitError);
    }
  }
  EXPECT_EQ(DecodeToSize(whole, "whole", QSize(55, 55)).size(), QSize(55, 55));
}

// The program takes no command line: Qt's own options there are not read. A platform that does
// not exist, read from it, would stop the program before it shows a window.
TEST(CommandLineTest, QtsOwnOptionsAreNotRead) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(ZARNEL_EXE),
                {QStringLiteral("-platform"), QStringLiteral("no-such-platform"),
                 QStringLiteral("-style"), QStringLiteral("no-such-style")});
  ASSERT_TRUE(program.waitForStarted());
  // Still running a while later: it came up on the platform that the environment names.
  EXPECT_FALSE(program.waitForFinished(2000)) << "ended with status " << program.exitCode() << ": "
                                              << program.readAllStandardError().toStdString();
  program.kill();
  program.waitForFinished();
}

}  // namespace
}  // namespace behaviour
