/*
 * Encodes sound into byte buffers: a 16-bit PCM WAV with a fixed 44-byte header, or an Ogg Vorbis
 * stream built with libvorbisenc and libogg. The Vorbis path first puts the three header packets
 * on their own pages. It then feeds the audio in chunks of at most 4096 frames, draining every
 * finished block into packets and pages after each chunk, until the end-of-stream page is out.
 */
#include "audio_writers.h"

#include <vorbis/vorbisenc.h>

#include "common/little_endian.h"

namespace writers {
namespace {

// Copies exactly four characters, with no terminator.
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> encodeWav16(const std::vector<int16_t>& samples, int channels, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // sample data.
    le::put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    le::put32(out, 16);
    le::put16(out, 1);  // PCM
    le::put16(out, static_cast<uint32_t>(channels));
    le::put32(out, static_cast<uint32_t>(rate));
    // Byte rate and block size for 16-bit samples; for example, stereo at 44100 Hz gives 176400
    // and 4.
    le::put32(out, static_cast<uint32_t>(rate * channels * 2));
    le::put16(out, static_cast<uint32_t>(channels * 2));
    le::put16(out, 16);
    putTag(out, "data");
    le::put32(out, dataBytes);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (int16_t s : samples) le::put16(out, static_cast<uint16_t>(s));
    return out;
}

bool writeWav16(const std::string& path, const std::vector<int16_t>& samples, int channels,
                int rate) {
    return writeFile(path, encodeWav16(samples, channels, rate));
}

std::vector<uint8_t> encodeOggVorbis(const float* interleaved, size_t frames, int channels,
                                     int rate, float quality) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only info needs clearing, since nothing else has been set up yet.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "brumvale");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x42524d56);  // fixed serial: deterministic output

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing forces the header packets onto pages before any audio packet enters the stream.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    constexpr size_t Chunk = 4096;
    size_t done = 0;
    bool finished = false;
    while (!finished) {
        // n is the smaller of the frames left and Chunk. Once it reaches 0, which happens at once
        // on empty input, the encoder is told the stream has ended.
        size_t n = frames - done < Chunk ? frames - done : Chunk;
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** channelsIn = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            // Vorbis takes one buffer per channel, so the interleaved frames are split apart as
            // they are copied.
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    channelsIn[c][i] = interleaved[(done + i) * channels + c];
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Ends the loop after the end-of-stream call even if no page marked as the last one came
        // out.
        if (n == 0 && !finished) finished = true;
    }
    // Released in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace writers
