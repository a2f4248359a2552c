#pragma once

// The start and collection of a window's picture decode, the same on every backend: the
// pictures decode on a thread of their own while the window and its controls are created, and
// are in their boxes before the window's load handler runs. The decode needs nothing of the
// window, and the window needs the pictures only when its boxes get them.

#include <cstddef>
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit {

// The picture boxes of a definition that get a picture when the window is built, by index.
std::vector<std::size_t> BoxesWithPictures(const FormDef& definition);

// `Job` is what the backend's decoder needs of one picture (its bytes and size), `Decoded` what
// the decoder hands back for it.
template <typename Job, typename Decoded>
class PictureDecodes {
 public:
  // For each box of BoxesWithPictures, `prepare` makes its job here, on the window's thread
  // (a picture that the program does not carry fails here, at once). `decode` then runs on a
  // thread of its own, which a window without pictures does not start, and returns one decoded
  // picture for each job, in order.
  PictureDecodes(const FormDef& definition, const std::function<Job(const ControlDef&)>& prepare,
                 std::function<std::vector<Decoded>(const std::vector<Job>&)> decode)
      : boxes_(BoxesWithPictures(definition)), count_(definition.controls.size()) {
    std::vector<Job> jobs;
    jobs.reserve(boxes_.size());
    for (const std::size_t box : boxes_) jobs.push_back(prepare(definition.controls[box]));
    if (jobs.empty()) return;
    decoded_ = std::async(std::launch::async, [decode = std::move(decode), jobs = std::move(jobs)] {
      return decode(jobs);
    });
  }

  // Waits for the decode, then makes each picture with `make` on this thread. The pictures by
  // the index of their box in the definition, none for the other controls. A failed decode
  // throws its error here.
  std::vector<PictureRef> Take(const std::function<PictureRef(Decoded&&)>& make) {
    std::vector<PictureRef> pictures(count_);
    if (!decoded_.valid()) return pictures;
    std::vector<Decoded> decoded = decoded_.get();
    if (decoded.size() != boxes_.size()) throw ToolkitError("A picture was not decoded");
    for (std::size_t k = 0; k < boxes_.size(); ++k)
      pictures[boxes_[k]] = make(std::move(decoded[k]));
    return pictures;
  }

 private:
  std::vector<std::size_t> boxes_;
  std::size_t count_;
  // Waited for in the destructor (std::async's), also when the window fails while it is built.
  std::future<std::vector<Decoded>> decoded_;
};

}  // namespace toolkit
