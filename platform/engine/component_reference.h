#pragma once
#include <string>
#include <vector>

namespace ps {

class ComponentRegistry;

// One part of the component reference: a heading and the types it lists.
struct ComponentReferenceSection {
  std::string title;
  const ComponentRegistry* registry;
};

// The reference of the component types that scene data may name, in
// Markdown: for each type what it is, its fields with their kind, the value a
// new component starts with and their meaning, and the methods that delayed
// calls, messages and buttons may name. Written from the types' own
// describe(), so it cannot drift from what the scene loader accepts.
std::string writeComponentReference(const std::string& preamble, const std::vector<ComponentReferenceSection>& sections);

}  // namespace ps
