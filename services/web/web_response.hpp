/*
 * Defines the read-only answer that web calls hand out through a shared pointer, in two forms: one
 * filled when it is built and one with fixed content for calls that go nowhere. Readers use the
 * interface, whose accessors return references into the object, so the pointer must be held as
 * long as such a reference is in use. Neither form has a setter, and copies of the pointer share
 * one answer.
 */
#pragma once
// One web call's answer. Callers judge it by StatusCode 200 and read Data; Error carries the
// failure's text (on the request paths, the server's error body).

#include "services/web/http_client.hpp"

#include <memory>
#include <string>
#include <vector>

namespace services::web {

class IWebResponse {
public:
    virtual ~IWebResponse() = default;
    virtual const std::string& Url() const = 0;
    virtual const std::string& Data() const = 0;
    virtual const HeaderList& Headers() const = 0;
    virtual const std::string& Error() const = 0;
    virtual const std::vector<uint8_t>& DownloadedBytes() const = 0;
    // 0 when no answer arrived.
    virtual int32_t StatusCode() const = 0;
};

using WebResponse = std::shared_ptr<IWebResponse>;

// A record that fills itself from a response.
class IResponseData {
public:
    virtual ~IResponseData() = default;
    // The response is only lent for the call, so a record has to copy what it wants to keep.
    virtual void InitializeFromResponse(const IWebResponse& response) = 0;
};

class TransporterResponse final : public IWebResponse {
public:
    TransporterResponse(std::string url, std::string data, std::vector<uint8_t> downloadedBytes, std::string error,
                        int32_t statusCode)
        : _url(std::move(url)),
          _data(std::move(data)),
          _downloadedBytes(std::move(downloadedBytes)),
          _error(std::move(error)),
          _statusCode(statusCode) {}
    // Hands over to the constructor above, which leaves the headers empty. A delegating
    // constructor cannot initialise members itself, so they are moved in afterwards in the body.
    TransporterResponse(std::string url, std::string data, HeaderList headers, std::vector<uint8_t> downloadedBytes,
                        std::string error, int32_t statusCode)
        : TransporterResponse(std::move(url), std::move(data), std::move(downloadedBytes), std::move(error),
                              statusCode) {
        _headers = std::move(headers);
    }
    // A failure: only the message (and a status, when one arrived).
    static WebResponse Failure(std::string message, int32_t statusCode = 0) {
        // The address stays empty too, so a message that should name it has to contain it.
        return std::make_shared<TransporterResponse>("", "", std::vector<uint8_t>{}, std::move(message), statusCode);
    }

    const std::string& Url() const override { return _url; }
    const std::string& Data() const override { return _data; }
    const HeaderList& Headers() const override { return _headers; }
    const std::string& Error() const override { return _error; }
    const std::vector<uint8_t>& DownloadedBytes() const override { return _downloadedBytes; }
    int32_t StatusCode() const override { return _statusCode; }

private:
    std::string _url;
    std::string _data;
    HeaderList _headers;
    std::vector<uint8_t> _downloadedBytes;
    std::string _error;
    int32_t _statusCode;
};

// Looks like a call that got no answer: status 0 and a fixed message in Error.
class NullWebResponse final : public IWebResponse {
public:
    static constexpr std::string_view ErrorText = "Null Web Response";
    const std::string& Url() const override { return _empty; }
    const std::string& Data() const override { return _empty; }
    const HeaderList& Headers() const override { return _headers; }
    const std::string& Error() const override { return _error; }
    const std::vector<uint8_t>& DownloadedBytes() const override { return _bytes; }
    int32_t StatusCode() const override { return 0; }

private:
    // The accessors return references, so even an empty value needs a member to refer to; a
    // temporary would be gone on return. Url and Data share this one.
    std::string _empty;
    std::string _error{ErrorText};
    HeaderList _headers;
    std::vector<uint8_t> _bytes;
};

}  // namespace services::web
