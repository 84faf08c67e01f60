#pragma once
// The length of a sound from its headers alone, without decoding: the browser decodes
// asynchronously, but the mixer needs the length when the sound is loaded. WAV from its chunk
// sizes; MP3 from the encoder's frame count (less its delay and padding, as a gapless decoder
// plays it), else by walking the frame headers. And whether a file holds all that its headers
// declare, so that a copy cut short is known before it plays.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

std::optional<double> wavLengthMs(const std::uint8_t* data, std::size_t size);
std::optional<double> mp3LengthMs(const std::uint8_t* data, std::size_t size);
// WAV or MP3 by the file's first bytes (or an MP3 by its name); nothing for other kinds or when
// the headers do not tell.
std::optional<double> soundLengthMs(const std::string& name, const std::uint8_t* data, std::size_t size);
// The share of the sound its headers declare that the file holds: 1 when whole (or when they
// declare no length to hold it to), less for a file cut short; nothing for what is no WAV or MP3
// these headers can read (an empty file, noise).
std::optional<double> heldShare(const std::uint8_t* data, std::size_t size);

}  // namespace plat
