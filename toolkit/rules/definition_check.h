#pragma once

#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit {

// What is wrong with a window definition, in words for the developer who wrote it; empty when
// nothing is. `clickControls` are the names that the window's handlers are bound to.
std::vector<std::string> DefinitionFaults(const FormDef& form,
                                          const std::vector<std::string>& clickControls);

// A ToolkitError naming every fault, so that a mistake in a definition fails when the window
// loads, the same on every backend, instead of a control that silently does nothing.
void CheckDefinition(const FormDef& form, const std::vector<std::string>& clickControls);

}  // namespace toolkit
