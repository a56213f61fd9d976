/*
 * Recorder turns each lifecycle call into a "name.hook" line, and a Journal shared by several
 * recorders keeps those lines in call order. The recorder holds only a reference, so the journal
 * must outlive it, including the hooks that run during teardown.
 */
#pragma once
// A test component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Core.h"

struct Journal {
  std::vector<std::string> lines;
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
  int IndexOf(const std::string& line) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  }
};

class Recorder : public engine::Component {
 public:
  Recorder(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    Note("FixedUpdate");
    // Read inside the hook, because delta time gives the fixed step only while that step runs.
    fixedDeltas.push_back(GetEngine().GetTime().GetDeltaTime());
  }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& what) { journal.lines.push_back(name + "." + what); }

  Journal& journal;
  std::string name;
  std::vector<float> fixedDeltas;
};
