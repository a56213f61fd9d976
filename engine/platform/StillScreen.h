#pragma once
// How a window's frame loop treats a screen that holds still (pause, a dialog, the menu between its
// background changes): the renderer leaves unchanged frames undrawn, and this keeps the time since the picture
// last changed. Once it has held still for kStillAfterSeconds, frames run at kFrameRate rather than the game's
// rate (the pacer's wait ends at once on input, so a press is answered as fast); every kRedrawSeconds the
// picture is drawn again even if unchanged, which heals one the window system lost without saying so. Fed the
// frames' real seconds, so it is tested with fixed frame times.
namespace engine {

class StillScreen {
 public:
  static constexpr double kStillAfterSeconds = 0.25;
  static constexpr double kRedrawSeconds = 1.0;
  static constexpr int kFrameRate = 20;

  // Before drawing a frame that comes `seconds` after the previous one: true when it must be drawn whatever
  // it looks like (the periodic redraw).
  bool BeginFrame(double seconds);
  // After it: whether a picture was drawn and presented.
  void EndFrame(bool drawn);

  bool IsStill() const { return stillFor_ >= kStillAfterSeconds; }
  // The rate frames should run at, given the one the game asks for.
  int GetFrameRate(int gameRate) const;

 private:
  double sinceDrawn_ = 0.0;  // since the last picture presented
  double stillFor_ = 0.0;    // since the picture last changed (a periodic redraw is no change)
  bool isRedraw_ = false;
};

}  // namespace engine
