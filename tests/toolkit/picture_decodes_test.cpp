// The start and collection of a window's picture decode: the jobs are made on the window's
// thread, decoded on another, and come back to the boxes they belong to, or with their error.
#include "toolkit/picture_decodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A picture that says what it was made of.
struct NamedPicture : toolkit::Picture {
  // Keeps the decoded string, so NameOf can tell which job a picture came from.
  explicit NamedPicture(std::string n) : name(std::move(n)) {}
  std::string name;
};

// An empty picture name marks a box with no picture of its own, which the first test shows gets no
// job.
toolkit::ControlDef Box(const std::string& name, const std::string& picture) {
  toolkit::ControlDef box{.name = name, .kind = toolkit::ControlKind::PictureBox};
  box.picture = picture;
  return box;
}

// The controls are a picture-less box, two boxes that name pictures and a label between them; Take
// answers with one entry per control, in this order.
toolkit::FormDef Window() {
  toolkit::FormDef form{.name = "frmTest"};
  form.controls = {Box("imgShown", ""), Box("Image1", "symbol1"),
                   toolkit::ControlDef{.name = "lblText", .kind = toolkit::ControlKind::Label},
                   Box("Image2", "symbol2")};
  return form;
}

using Decodes = toolkit::PictureDecodes<std::string, std::string>;

// The job is the picture name itself, so the decoder's input reads as the names in control order.
std::string JobOf(const toolkit::ControlDef& box) {
  return box.picture;
}

toolkit::PictureRef Make(std::string&& decoded) {
  return std::make_shared<NamedPicture>(std::move(decoded));
}

// The static_cast holds only because every picture here comes from Make; a null reference reads
// "none".
std::string NameOf(const toolkit::PictureRef& picture) {
  return picture ? static_cast<const NamedPicture&>(*picture).name : "none";
}

TEST(PictureDecodesTest, DecodesOnAnotherThreadIntoTheBoxesThatNameAPicture) {
  const std::thread::id window = std::this_thread::get_id();
  std::vector<std::string> jobs;
  Decodes decodes(Window(), JobOf, [&](const std::vector<std::string>& given) {
    // A decode on the test's thread leaves jobs empty, so the check on jobs fails.
    if (std::this_thread::get_id() == window) throw std::logic_error("decoded on the window's");
    jobs = given;
    std::vector<std::string> decoded;
    for (const std::string& job : given) decoded.push_back(job + " decoded");
    return decoded;
  });
  // Index i of the result belongs to control i; the label and the picture-less box get null.
  const std::vector<toolkit::PictureRef> pictures = decodes.Take(Make);
  EXPECT_EQ(jobs, (std::vector<std::string>{"symbol1", "symbol2"}));
  ASSERT_EQ(pictures.size(), 4U);
  EXPECT_EQ(NameOf(pictures[0]), "none");  // a box without a picture of its own
  EXPECT_EQ(NameOf(pictures[1]), "symbol1 decoded");
  EXPECT_EQ(NameOf(pictures[2]), "none");
  EXPECT_EQ(NameOf(pictures[3]), "symbol2 decoded");
}

TEST(PictureDecodesTest, AFailedDecodeThrowsWhenThePicturesAreTaken) {
  // The decoder's error does not stop construction, which runs outside EXPECT_THROW; it comes out
  // of Take.
  Decodes decodes(Window(), JobOf, [](const std::vector<std::string>&) -> std::vector<std::string> {
    throw toolkit::ToolkitError("The picture symbol2 could not be decoded");
  });
  EXPECT_THROW(decodes.Take(Make), toolkit::ToolkitError);
}

TEST(PictureDecodesTest, AMissingPictureFailsBeforeAnyDecodeStarts) {
  bool decoded = false;
  // The jobs are made in the constructor, so a failing job maker throws there and the decoder
  // never runs.
  const auto missing = [](const toolkit::ControlDef& box) -> std::string {
    throw toolkit::ToolkitError("The picture " + box.picture + " is not in the program");
  };
  EXPECT_THROW(Decodes(Window(), missing,
                       [&](const std::vector<std::string>&) {
                         decoded = true;
                         return std::vector<std::string>{};
                       }),
               toolkit::ToolkitError);
  EXPECT_FALSE(decoded);
}

TEST(PictureDecodesTest, AWindowWithoutPicturesDecodesNothing) {
  // Erasing index 1 and the last control removes both boxes that name pictures, leaving imgShown
  // and lblText: two null entries, and no decode call.
  toolkit::FormDef form = Window();
  form.controls.erase(form.controls.begin() + 1);
  form.controls.pop_back();
  bool decoded = false;
  Decodes decodes(form, JobOf, [&](const std::vector<std::string>&) {
    decoded = true;
    return std::vector<std::string>{};
  });
  EXPECT_EQ(decodes.Take(Make), std::vector<toolkit::PictureRef>(2));
  EXPECT_FALSE(decoded);
}

TEST(PictureDecodesTest, ADecoderThatLeavesAPictureOutIsAnError) {
  // One result for two jobs: the count mismatch is reported by Take.
  Decodes decodes(Window(), JobOf,
                  [](const std::vector<std::string>&) { return std::vector<std::string>{"one"}; });
  EXPECT_THROW(decodes.Take(Make), toolkit::ToolkitError);
}

}  // namespace
