/*
 * Runs request and answer exchanges with the watch and puts read data together again. The memory
 * and session calls build a packet and hand it to Exchange, which logs, paces, sends, reads and
 * judges the answer. Read answers for which the caller gave no buffer gather in received_, and
 * assemble later copies them into one block. An exchange that fails closes the watch.
 */
#include "lorcom_link/protocol.h"

#include <algorithm>
#include <cstring>

#include "lorcom_link/codes.h"
#include "lorcom_link/packet_builders.h"

namespace lorcom::link {

namespace { namespace PX_UNIT_ID {

// A read acknowledgement must carry exactly the bytes asked for: a watch that
// reports another length would otherwise move data to the wrong place or past it.
bool readLengthMatches(const std::uint8_t* request, const std::uint8_t* answer) {
    // An answer spends four bytes on length, type, command and checksum, so a request for 16 bytes
    // must come back with length 20.
    return request[0] >= 7 && answer[0] >= 4 && answer[0] - 4 == request[5] &&
           packets::fitsArea(request[4], request[2] | (request[3] << 8), request[5]);
}

}}  // namespace

int Protocol::Exchange(const std::uint8_t* packet, std::uint8_t* answerOut) {
    if (!packet)
        return kOk;
    const std::uint8_t command = packet[1];
    const PacketLog& log = hid_.log();
    std::uint8_t answer[kAnswerSize];
    int result = kInvalidAnswer;

    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0)
            log.appendText("Retry\n");
        log.appendBytes(packet, packet[0]);
        pace_.wait();
        const int sent = hid_.SendPacket(packet);
        // Timed from the write's return, not from before it: by then the packet has
        // reached the watch however long the write was held before it got there, so
        // the next one cannot follow it sooner than the gap.
        pace_.mark();
        if (sent != kOk) {
            result = sent;
            break;
        }
        std::memset(answer, 0, sizeof answer);
        const int read = hid_.ReadPacket(answer);
        // A length of 2 or less cannot be an answer, so 20 bytes are logged to show what came
        // instead.
        log.appendBytes(answer, answer[0] > 2 ? answer[0] : 20);
        if (read != kOk) {
            // The transport's own read code is replaced here, whereas a failed send passes its
            // code on.
            result = kInvalidAnswer;
            break;
        }
        const AnswerCheck check = checkAnswer(answer, command);
        if (check.kind == AnswerCheck::Acknowledged) {
            result = kOk;
            if (command == kCmdRead && !PX_UNIT_ID::readLengthMatches(packet, answer)) {
                result = kInvalidAnswer;
            } else if (answerOut) {
                // The caller's buffer must hold kAnswerSize bytes. A read answered this way is not
                // added to received_.
                std::memcpy(answerOut, answer, kAnswerSize);
            } else if (command == kCmdRead) {
                ReadPiece piece;
                piece.area = packet[4];
                piece.address = static_cast<std::uint16_t>(packet[2] | (packet[3] << 8));
                piece.bytes.assign(answer + 3, answer + 3 + (answer[0] - 4));
                received_.push_back(std::move(piece));
            }
            if (result == kOk && command == kCmdDeviceInfo) {
                deviceInfo_.fill(0);
                const std::size_t n = std::min<std::size_t>(answer[0] - 4, kDeviceInfoSize);
                std::memcpy(deviceInfo_.data(), answer + 3, n);
            }
            break;
        }
        // A silent watch ends up here too, since ReadPacket then fills in an answer with error 4.
        if (check.kind == AnswerCheck::WatchError) {
            const bool last = attempt == kTries - 1;
            switch (check.errorCode) {
            case 0: result = kWatchChecksumError; break;
            case 1: result = kWatchLengthError; break;
            case 4: result = kPacketTimeout; break;
            case 2: result = kNoDeviceInfoRequest; break;
            case 3: result = kPacketRefused; break;
            default: result = kInvalidAnswer; break;
            }
            // Codes 0, 1 and 4 send the same packet again until kTries is used up, and the last
            // code then stands. Codes 2 and 3 end the exchange at once.
            const bool retried = check.errorCode == 0 || check.errorCode == 1 || check.errorCode == 4;
            if (retried && !last)
                continue;
            break;
        }
        result = kInvalidAnswer;
        break;
    }
    log.appendText("\n");
    if (result != kOk)
        hid_.CloseWatch();
    return result;
}

int Protocol::ReadMemory(std::uint8_t area, std::uint16_t address, std::uint8_t count,
                         std::uint8_t* buffer) {
    const Packet request = packets::readRequest(area, address, count);
    // Refused before any traffic, so a bad argument leaves the watch open.
    if (request.empty() || !buffer)
        return kBadArgument;
    std::uint8_t answer[kAnswerSize] = {};
    const int r = Exchange(request, answer);
    if (r != kOk)
        return r;
    // Exchange has already checked that the answer carries exactly count data bytes.
    std::memcpy(buffer, answer + 3, count);
    return kOk;
}

int Protocol::WriteMemory(std::uint8_t area, std::uint16_t address, std::uint8_t count,
                          const std::uint8_t* data) {
    const Packet request = packets::writeMemory(area, address, data, count);
    if (request.empty())
        return kBadArgument;
    return Exchange(request);
}

int Protocol::EndSession() { return Exchange(packets::closing()); }

int Protocol::ResetWatch() { return Exchange(packets::reset()); }

bool Protocol::assemble(std::uint8_t area, std::uint32_t address,
                        std::vector<std::uint8_t>& block) const {
    // Coverage is tracked apart from the data, because 0 is a valid byte. Pieces may come in any
    // order, and where they overlap the later one wins. On false the block may be partly filled;
    // an empty block counts as complete.
    std::vector<bool> filled(block.size(), false);
    for (const ReadPiece& piece : received_) {
        // A piece that begins before the block is skipped whole, while one that runs past the end
        // is cut off there.
        if (piece.area != area || piece.address < address)
            continue;
        const std::size_t at = piece.address - address;
        for (std::size_t i = 0; i < piece.bytes.size() && at + i < block.size(); ++i) {
            block[at + i] = piece.bytes[i];
            filled[at + i] = true;
        }
    }
    return std::all_of(filled.begin(), filled.end(), [](bool b) { return b; });
}

}  // namespace lorcom::link
