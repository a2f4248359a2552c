/*
 * Walks a window definition once and collects each fault as a sentence instead of stopping at the
 * first; CheckDefinition joins them into one ToolkitError. Controls are checked in definition
 * order, so a container must come before the controls it holds. Lines must not repeat a name and
 * index pair. The default, cancel and click-handler names must each be a defined push button.
 */
#include "toolkit/rules/definition_check.h"

#include <map>
#include <set>
#include <utility>

namespace toolkit {
namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return "a push button";
    case ControlKind::Label:
      return "a label";
    case ControlKind::Frame:
      return "a frame";
    case ControlKind::PictureBox:
      return "a picture box";
  }
  // Reached only for a kind value outside the listed enumerators.
  return "a control";
}

}  // namespace

std::vector<std::string> DefinitionFaults(const FormDef& form,
                                          const std::vector<std::string>& clickControls) {
  std::vector<std::string> faults;
  // The kinds of the controls defined so far: a container must be among them.
  std::map<std::string, ControlKind, std::less<>> defined;
  for (const ControlDef& control : form.controls) {
    if (control.name.empty()) {
      faults.push_back("a control has no name");
      // A nameless control is neither checked further nor recorded, so it can never be found as a
      // container or a button.
      continue;
    }
    if (!control.container.empty()) {
      // Looked up before this control is added, so a control that names itself as its container is
      // reported as not defined before it.
      const auto container = defined.find(control.container);
      if (container == defined.end()) {
        faults.push_back(control.name + " lies in " + control.container +
                         ", which is not a frame defined before it");
      } else if (container->second != ControlKind::Frame) {
        faults.push_back(control.name + " lies in " + control.container + ", which is " +
                         KindName(container->second) + ", not a frame");
      }
    }
    if (!control.picture.empty() && control.kind != ControlKind::PictureBox) {
      faults.push_back(control.name + " is " + KindName(control.kind) +
                       " and cannot hold a picture");
    }
    // The first of two same-named controls keeps its kind in the map; later lookups of that name
    // see the first one's kind.
    if (!defined.emplace(control.name, control.kind).second) {
      faults.push_back("two controls are named " + control.name);
    }
  }

  std::set<std::pair<std::string, int>> lines;
  for (const LineDef& line : form.lines) {
    // Lines that share a name but differ in index, such as Line(0) and Line(1), are distinct; only
    // a repeated pair is a fault.
    if (!lines.emplace(line.name, line.index).second) {
      faults.push_back("two lines are " + line.name + "(" + std::to_string(line.index) + ")");
    }
  }

  const auto expectButton = [&](const std::string& name, const std::string& role) {
    const auto control = defined.find(name);
    if (control == defined.end()) {
      faults.push_back(role + " " + name + " is not a control of the window");
    } else if (control->second != ControlKind::PushButton) {
      faults.push_back(role + " " + name + " is " + KindName(control->second) +
                       ", not a push button");
    }
  };
  if (!form.defaultButton.empty()) expectButton(form.defaultButton, "the default button");
  if (!form.cancelButton.empty()) expectButton(form.cancelButton, "the cancel button");
  // A name that several handlers are bound to is checked, and reported, once for each occurrence.
  for (const std::string& name : clickControls) expectButton(name, "the click handler's control");
  return faults;
}

void CheckDefinition(const FormDef& form, const std::vector<std::string>& clickControls) {
  const std::vector<std::string> faults = DefinitionFaults(form, clickControls);
  if (faults.empty()) return;
  // Two faults read as "The window X is wrongly defined: first; second".
  std::string text = "The window " + form.name + " is wrongly defined: ";
  for (std::size_t i = 0; i < faults.size(); ++i) {
    if (i > 0) text += "; ";
    text += faults[i];
  }
  throw ToolkitError(text);
}

}  // namespace toolkit
