#pragma once

#include "app/project/ProjectDoc.h"
#include "app/project/ProjectDocListener.h"
#include "app/project/tests/SettingsFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace corvala::app::testing {

// Remembers what the document asked and reported, and answers every question
// with the answer it was given.
class RecordingListener : public ProjectDocListener {
public:
    void updateAllViews() override { ++m_updates; }
    bool askYesNo(const std::string& question) override
    {
        m_questions.push_back(question);
        return m_answer;
    }
    void reportError(const std::string& message) override { m_errors.push_back(message); }
    void documentChanged(DocumentChange change) override { m_changes.push_back(change); }

    bool m_answer = false;
    int m_updates = 0;
    std::vector<std::string> m_questions;
    std::vector<std::string> m_errors;
    std::vector<DocumentChange> m_changes;
};

// A document with settings in a test folder, a listener, and a folder for the
// files of the test.
class ProjectDocFixture : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        AppSettings::instance().setRmvInvalid(false);
        m_doc.setListener(&m_listener);
        m_doc.OnNewDocument();
    }

    // A file of size bytes at name under the test folder (folders made as needed).
    std::string makeFile(const std::string& name, std::size_t size = 16)
    {
        const std::string path = m_files.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeBytes(path, std::string(size, 'x'));
        return path;
    }

    std::vector<std::string> recordPaths() const
    {
        std::vector<std::string> paths;
        for (int i = 0; i < m_doc.recordCount(); ++i) {
            paths.push_back(m_doc.record(i)->getPath());
        }
        return paths;
    }

    base::TempFolder m_files;
    RecordingListener m_listener;
    ProjectDoc m_doc;
};

} // namespace corvala::app::testing
