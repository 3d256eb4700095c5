#pragma once
// How long the child has left the game alone, on game time. The game's loop looks at it every
// Step seconds; the voice line inviting the child to play comes once InactiveSeconds have passed
// since the last touch, however many frames each look took.

namespace games::christmas_sticker_pack {

class InactivityTimer {
public:
    static constexpr float RequiredInactiveTimeToPlayVoiceOver = 15.0f;
    static constexpr float Step = 0.02f;

    // `now` is the game time, in seconds.
    void Reset(double now) { _lastInteraction = now; }
    double InactiveTime(double now) const { return now - _lastInteraction; }
    bool IsDue(double now) const { return InactiveTime(now) >= RequiredInactiveTimeToPlayVoiceOver; }

private:
    double _lastInteraction = 0;
};

}  // namespace games::christmas_sticker_pack
