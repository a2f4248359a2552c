/*
 * Lists, in definition order, the indices of picture-box controls that name a picture, so each
 * decoded picture maps back to its box.
 */
#include "toolkit/picture_decodes.h"

namespace toolkit {

std::vector<std::size_t> BoxesWithPictures(const FormDef& definition) {
  std::vector<std::size_t> boxes;
  for (std::size_t i = 0; i < definition.controls.size(); ++i) {
    const ControlDef& control = definition.controls[i];
    // Controls of other kinds are skipped even when they name a picture.
    if (control.kind == ControlKind::PictureBox && !control.picture.empty()) boxes.push_back(i);
  }
  return boxes;
}

}  // namespace toolkit
